#include "platform/spin_edit.h"

#include "platform/accessibility.h"
#include "platform/integer_text.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kButtonWidth = 17;
constexpr char16_t kEnter = u'\r';
// Qt reports the Delete key as the character 127; it edits the text like the arrow keys move
// the cursor, and is no typed character.
constexpr char16_t kDelete = 0x7f;

QToolButton* MakeStepButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(TSpinEdit::kRepeatDelayMs);
    button->setAutoRepeatInterval(TSpinEdit::kRepeatIntervalMs);
    return button;
}

// The text field. Taking and losing the focus selects and deselects its text; a screen reader
// would read that out as "selected" before the spin button itself, and "Text unselected" as
// the focus leaves. The focus tells the value; the selection that comes with it is not told.
class SpinField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        Untold([&] { QLineEdit::focusInEvent(event); });
    }
    void focusOutEvent(QFocusEvent* event) override {
        Untold([&] { QLineEdit::focusOutEvent(event); });
    }

private:
    template <typename Change> void Untold(Change change) {
        const bool held = AccessibleUpdatesHeld(this);
        HoldAccessibleUpdates(this, true);
        change();
        HoldAccessibleUpdates(this, held);
    }
};

} // namespace

TSpinEdit::TSpinEdit(
    std::int32_t minValue, std::int32_t maxValue, std::int32_t value, QWidget* parent)
    : QWidget(parent)
    , minValue_(minValue)
    , maxValue_(maxValue)
    , editor_(new SpinField(this))
    , up_(MakeStepButton(Qt::UpArrow, this))
    , down_(MakeStepButton(Qt::DownArrow, this)) {
    setFocusProxy(editor_);
    for (QWidget* part : std::initializer_list<QWidget*> { editor_, up_, down_ })
        part->installEventFilter(this);
    // The text is set anew every 10 ms while the animation runs. Its digits need no shaping,
    // and passing them to the shaper each time cost more than drawing them.
    QFont font;
    font.setStyleStrategy(QFont::PreferNoShaping);
    editor_->setFont(font);
    SetValue(value);

    connect(editor_, &QLineEdit::textChanged, this, [this] {
        // The spin button is the text field, where the focus lives (accessibility.h).
        if (!held_ && QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(editor_, Value());
            QAccessible::updateAccessibility(&event);
        }
        emit Changed();
    });
    for (QToolButton* button : { up_, down_ }) {
        connect(button, &QToolButton::pressed, this,
            [this] { editor_->setFocus(Qt::MouseFocusReason); });
    }
    // An auto-repeating button emits clicked for each repeat and once more on the release
    // over it; leaving it while held ends the steps.
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

std::int32_t TSpinEdit::Value() const {
    const QString text = editor_->text();
    if (!readText_ || text != *readText_) {
        readValue_ = ParseInteger(text.toStdString()).value_or(minValue_);
        readText_ = text;
    }
    return readValue_;
}

void TSpinEdit::SetValue(std::int64_t value) {
    const QString text = QString::number(std::clamp<std::int64_t>(value, minValue_, maxValue_));
    if (text != editor_->text())
        editor_->setText(text);
}

void TSpinEdit::SetMaxLength(int characters) {
    editor_->setMaxLength(characters);
}

void TSpinEdit::HoldAccessibleValue(bool hold) {
    if (hold == held_)
        return;
    if (hold)
        toldText_ = editor_->text();
    else
        TellAccessibleValue();
    held_ = hold;
    HoldAccessibleUpdates(editor_, hold);
}

void TSpinEdit::TellAccessibleValue() {
    const QString text = editor_->text();
    if (!held_ || text == toldText_)
        return;
    HoldAccessibleUpdates(editor_, false);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent update(editor_, 0, toldText_, text);
        QAccessible::updateAccessibility(&update);
        QAccessibleValueChangeEvent value(editor_, Value());
        QAccessible::updateAccessibility(&value);
    }
    HoldAccessibleUpdates(editor_, true);
    toldText_ = text;
}

void TSpinEdit::Step(int by) {
    SetValue(std::int64_t { Value() } + by);
}

bool TSpinEdit::IsAcceptedKey(const QString& typed) const {
    const QString separator = QLocale::system().decimalPoint();
    return std::all_of(typed.begin(), typed.end(), [&](QChar c) {
        const char16_t u = c.unicode();
        const bool control = (u < 0x20 && u != kEnter) || u == kDelete;
        return (u >= '0' && u <= '9') || u == '+' || u == '-' || separator.contains(c) || control;
    });
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel
        && (watched == editor_ || watched == up_ || watched == down_)) {
        Turn(*static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched != editor_)
        return false;

    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }
        if (!key->text().isEmpty() && !IsAcceptedKey(key->text())) {
            beep_();
            return true;
        }
    } else if (event->type() == QEvent::InputMethod) {
        // Text composed with a dead key or an input method arrives as a commit, not as a key.
        const auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->commitString().isEmpty() && !IsAcceptedKey(input->commitString())) {
            beep_();
            // The composition ends without its text.
            QInputMethodEvent withoutCommit(QString(), {});
            QCoreApplication::sendEvent(editor_, &withoutCommit);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Only a move of the focus to another control commits the text; a dialog or another
        // window taking the focus leaves the typed text as it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const std::int32_t value = Value();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && (value < minValue_ || value > maxValue_))
            SetValue(value);
    }
    return false;
}

void TSpinEdit::Turn(const QWheelEvent& wheel) {
    constexpr int kNotch = 120; // eighths of a degree
    editor_->setFocus(Qt::MouseFocusReason);
    wheelTurned_ += wheel.angleDelta().y();
    const int notches = wheelTurned_ / kNotch;
    wheelTurned_ -= notches * kNotch;
    if (notches != 0)
        Step(notches);
}

void TSpinEdit::PlaceArrowsBeside(bool beside) {
    arrowsBeside_ = beside;
    PlaceParts();
}

void TSpinEdit::resizeEvent(QResizeEvent*) {
    PlaceParts();
}

void TSpinEdit::PlaceParts() {
    if (arrowsBeside_) {
        const int side = height();
        const int downLeft = std::max(0, width() - 2 * side);
        editor_->setGeometry(0, 0, downLeft, height());
        down_->setGeometry(downLeft, 0, side, side);
        up_->setGeometry(downLeft + side, 0, side, side);
        return;
    }
    const int buttonsLeft = std::max(0, width() - kButtonWidth);
    const int upHeight = height() / 2;
    editor_->setGeometry(0, 0, buttonsLeft, height());
    up_->setGeometry(buttonsLeft, 0, kButtonWidth, upHeight);
    down_->setGeometry(buttonsLeft, upHeight, kButtonWidth, height() - upHeight);
}
