#include "platform/accessibility.h"

#include "platform/paint_box.h"
#include "platform/spin_edit.h"

#ifdef Q_OS_WASM
#include "platform/web_page.h"
#endif

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <tuple>

namespace {

// The name a label gives the widget it is the buddy of, as Qt names its own widgets.
QString BuddyName(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return {};
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == widget)
            return label->text().remove(u'&');
    }
    return {};
}

// The spin edit's text field is its spin button: the focus lives there, so the focus event
// comes from it, and it is the one child of the spin edit, where a screen reader finds it. It
// is named after the spin edit's label (or its own accessible name), described as the spin
// edit is, has its value and range, a value that can be set, and its text with the caret and
// the selection, as Qt's own spin box offers them.
class SpinButtonAccessible : public QAccessibleWidget,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit SpinButtonAccessible(TSpinEdit* spin)
        : QAccessibleWidget(spin->Editor(), QAccessible::SpinBox)
        , spin_(spin) { }

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return spin_->accessibleName().isEmpty() ? BuddyName(spin_) : spin_->accessibleName();
        case QAccessible::Value:
            return Field()->text();
        case QAccessible::Description:
            return spin_->accessibleDescription();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    // It stands in the spin edit's place among the controls around it (ReadingOrder below):
    // one element for one control.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(spin_->parentWidget());
    }
    // Its arrow buttons are parts of it, not controls of their own; it covers them too.
    QRect rect() const override {
        return spin_->isVisible() ? QRect(spin_->mapToGlobal(QPoint()), spin_->size()) : QRect();
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QVariant currentValue() const override { return spin_->Value(); }
    void setCurrentValue(const QVariant& value) override { spin_->SetValue(value.toLongLong()); }
    QVariant maximumValue() const override { return spin_->MaxValue(); }
    QVariant minimumValue() const override { return spin_->MinValue(); }
    QVariant minimumStepSize() const override { return 1; }

    // The text of the field; the boundaries of characters and words come from Qt's defaults
    // over it.
    QString text(int start, int end) const override {
        return Field()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Field()->hasSelectedText()) {
            *start = Field()->selectionStart();
            *end = *start + static_cast<int>(Field()->selectedText().size());
        }
    }
    void setSelection(int, int start, int end) override {
        Field()->setSelection(start, end - start);
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Field()->deselect(); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }
    // Where a character lies: the field's text starts at its contents' left, in its font.
    QRect characterRect(int offset) const override {
        const QLineEdit* field = Field();
        const QString value = field->text();
        if (offset < 0 || offset >= value.size())
            return {};
        const QFontMetrics metrics = field->fontMetrics();
        const QRect contents = field->contentsRect().marginsRemoved(field->textMargins());
        const int x = contents.left() + 2 + metrics.horizontalAdvance(value.left(offset));
        const QRect box(x, contents.top() + (contents.height() - metrics.height()) / 2,
            metrics.horizontalAdvance(value.at(offset)), metrics.height());
        return QRect(field->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override { }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        QString value = Field()->text();
        value.replace(start, end - start, text);
        Field()->setText(value);
    }

private:
    QLineEdit* Field() const { return spin_->Editor(); }

    TSpinEdit* spin_;
};

// The spin edit itself holds its spin button and nothing else a screen reader would name.
// The controls around it list the spin button in its place, so a screen reader meets this
// only where Qt reports an event of the spin edit itself.
class SpinEditAccessible : public QAccessibleWidget {
public:
    explicit SpinEditAccessible(TSpinEdit* spin)
        : QAccessibleWidget(spin, QAccessible::Client)
        , spin_(spin) { }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(spin_->Editor()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == spin_->Editor() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* button = child(0);
        return button->rect().contains(x, y) ? button : nullptr;
    }

private:
    TSpinEdit* spin_;
};

// A plain widget holding controls (the window, its panel) lists them as a reader meets them:
// top to bottom, then left to right, each spin edit as its spin button alone, a label that
// names a control left out (the control carries its name), and the picture after the controls
// that describe it. So one control is one element, and stepping element by element follows
// the screen, on AT-SPI and on UI Automation alike.
class ReadingOrderAccessible : public QAccessibleWidget {
public:
    ReadingOrderAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) { }

    int childCount() const override { return static_cast<int>(Controls().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> controls = Controls();
        return index >= 0 && index < controls.size()
            ? QAccessible::queryAccessibleInterface(controls[index])
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr
            ? -1
            : static_cast<int>(Controls().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> Controls() const {
        QList<QWidget*> controls;
        for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || child->isHidden())
                continue;
            if (const auto* label = qobject_cast<QLabel*>(child); label && label->buddy())
                continue;
            const auto* spin = qobject_cast<TSpinEdit*>(child);
            controls << (spin ? spin->Editor() : child);
        }
        const auto place = [](const QWidget* control) {
            const QWidget* placed = qobject_cast<TSpinEdit*>(control->parentWidget())
                ? control->parentWidget()
                : control;
            return std::tuple(qobject_cast<const TPaintBox*>(control) != nullptr,
                placed->geometry().top(), placed->geometry().left());
        };
        std::stable_sort(controls.begin(), controls.end(),
            [&](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
        return controls;
    }
};

// Whether the widget is a QWidget itself or one of the program's own classes made of one, not
// one of Qt's kinds of window (a dialog, a main window, a menu), which Qt reads as it knows.
bool IsPlainWidget(const QWidget& widget) {
    const QMetaObject* type = widget.metaObject();
    while (type != nullptr && !QLatin1String(type->className()).startsWith(u'Q'))
        type = type->superClass();
    return type == &QWidget::staticMetaObject;
}

QAccessibleInterface* StandInFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TSpinEdit"))
        return new SpinEditAccessible(static_cast<TSpinEdit*>(widget));
    if (className == QLatin1String("QLineEdit")) {
        auto* spin = qobject_cast<TSpinEdit*>(widget->parentWidget());
        if (spin && spin->Editor() == widget)
            return new SpinButtonAccessible(spin);
    }
    if (className == QLatin1String("TPaintBox"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // A window made of a plain widget reads as a window, not as an anonymous part of one
    // (a filler, as Qt reads it). Asked for the window's own class first: Qt 6.8 asks for no
    // other once it knows its own widgets.
    if (widget->isWindow() && className == QLatin1String(widget->metaObject()->className())
        && IsPlainWidget(*widget))
        return new ReadingOrderAccessible(widget, QAccessible::Window);
    if (widget->metaObject() == &QWidget::staticMetaObject)
        return new ReadingOrderAccessible(widget, QAccessible::Client);
    return nullptr;
}

// What a window announces: a notification of its own, not one of the window's controls.
class AnnouncementAccessible : public QAccessibleObject {
public:
    AnnouncementAccessible(QObject* announcement, QWidget* window)
        : QAccessibleObject(announcement)
        , window_(window) { }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(window_);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? message : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }

    QString message;

private:
    QWidget* window_;
};

constexpr char kAnnouncement[] = "keplerAnnouncement";

constexpr char kHeld[] = "keplerAccessibleUpdatesHeld";

// The events that tell a changed value: held back for an object that holds them.
bool TellsAValue(QAccessible::Event type) {
    switch (type) {
    case QAccessible::ValueChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}

// What handled accessibility updates before: none in the program, where they go to the
// platform's accessibility, or a test's.
QAccessible::UpdateHandler passOn = nullptr;

// Passes every event on to the platform's accessibility (AT-SPI, UI Automation) but those an
// object holds back.
void PassUnlessHeld(QAccessibleEvent* event) {
    if (!ReachesAssistiveTechnology(*event))
        return;
    if (passOn != nullptr) {
        passOn(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassUnlessHeld);
}

} // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(StandInFactory);
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(PassUnlessHeld);
    if (before != PassUnlessHeld)
        passOn = before;
}

bool ReachesAssistiveTechnology(const QAccessibleEvent& event) {
    return event.object() == nullptr || !AccessibleUpdatesHeld(event.object())
        || !TellsAValue(event.type());
}

bool FocusedValueIsRead() {
#ifdef Q_OS_WASM
    return false;
#else
    return true;
#endif
}

void Announce(QWidget* window, const QString& message) {
#ifdef Q_OS_WASM
    // No screen reader reaches the page's controls: the page's live region tells it instead.
    TellPage(message);
#endif
    if (!QAccessible::isActive())
        return;
    QObject* announcement = window->findChild<QObject*>(kAnnouncement, Qt::FindDirectChildrenOnly);
    if (announcement == nullptr) {
        announcement = new QObject(window);
        announcement->setObjectName(kAnnouncement);
        QAccessible::registerAccessibleInterface(new AnnouncementAccessible(announcement, window));
    }
    auto* accessible
        = static_cast<AnnouncementAccessible*>(QAccessible::queryAccessibleInterface(announcement));
    accessible->message = message;
    // The same object tells each message: a screen reader that keeps what it read of it
    // (Orca 48 does) is told its name is new, or it says the first message again.
    QAccessibleEvent renamed(accessible, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(accessible, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

bool AccessibleUpdatesHeld(const QObject* object) {
    return object->property(kHeld).toBool();
}

void HoldAccessibleUpdates(QObject* object, bool hold) {
    object->setProperty(kHeld, hold);
}
