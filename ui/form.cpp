#include "ui/form.h"

#include "lesson/control_ranges.h"
#include "lesson/planet_time.h"
#include "lesson/step_moments.h"
#include "orbit/failure.h"
#include "platform/accessibility.h"
#include "platform/button.h"
#include "platform/main_window.h"
#include "platform/paint_box.h"
#include "platform/radio_button.h"
#include "platform/spin_edit.h"
#include "raster/display_list.h"
#include "ui/frame_description.h"
#include "ui/keyboard_help.h"
#include "ui/keyed_item.h"
#include "ui/motion_sound.h"
#include "ui/picture_actions.h"
#include "ui/spoken_words.h"
#include "ui/time_tool.h"
#include "ui/tool_switches.h"
#include "ui/window_placement.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>

namespace {

constexpr int kStartValue = 60; // both eccentricities and the angle
constexpr int kSpinEditMaxLength = 95;
constexpr int kFontPixelHeight = 13;
// The window's white: its background, and the ground of every frame.
constexpr Rgb kWindowWhite { 255, 255, 255 };
const QColor kLabelColour(240, 240, 240);

QLabel* MakeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kLabelColour);
    label->setPalette(palette);
    return label;
}

TSpinEdit* MakeSpinEdit(ValueRange range, const Beep& beep, QWidget* parent) {
    auto* edit = new TSpinEdit(range.low, range.high, kStartValue, parent);
    edit->SetMaxLength(kSpinEditMaxLength);
    edit->SetBeep(beep);
    return edit;
}

// What assistive technology reads besides a failed frame's message: the eccentricities, by
// their controls' names, outside what the controls allow, which the message does not name.
QString OutsideRange(std::initializer_list<std::pair<int, QString>> eccentricities) {
    QStringList outside;
    for (const auto& [value, name] : eccentricities) {
        if (value < kEccentricityRange.low || value > kEccentricityRange.high) {
            outside << QStringLiteral("%1: erlaubt sind %2 bis %3 %")
                           .arg(name)
                           .arg(kEccentricityRange.low)
                           .arg(kEccentricityRange.high);
        }
    }
    return outside.join(QStringLiteral("; "));
}

void PlaceSpinEdit(TSpinEdit& edit, const QRect& geometry, bool arrowsBeside) {
    edit.PlaceArrowsBeside(arrowsBeside);
    edit.setGeometry(geometry);
}

} // namespace

// The views and their buttons, in their order in the panel (and in its layouts' views).
const TForm1::ViewButton TForm1::kViewButtons[] = {
    { View::FirstLaw, &TForm1::RadioButton1 },
    { View::SecondLaw, &TForm1::RadioButton2 },
    { View::ThirdLaw, &TForm1::RadioButton3 },
};

TForm1::TForm1(FormServices services, QWidget* parent)
    : QWidget(parent)
    , Panel1(new QWidget(this))
    , Button1(new TButton(QStringLiteral("Simulation"), Panel1))
    , PaintBox1(new TPaintBox(kWindowWhite, this))
    , Timer1(new TTimer(kTimerIntervalMs, services.startTimer, this))
    , pointer_(services.pointer)
    , counter_(services.counter)
    , errors_(services.errorBox)
    , announce_(std::move(services.announce))
    , showHelp_(std::move(services.showHelp)) {
    // Before the title: with a screen reader listening, the title already has Qt read the
    // window to assistive technology, and what it read first stays.
    InstallAccessibleInterfaces();
    setWindowTitle(QStringLiteral("Keplersche Gesetze"));
    PaintBox1->setAccessibleName(QStringLiteral("Planetenbahn"));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(kFontPixelHeight);
    setFont(font);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(kWindowWhite.r, kWindowWhite.g, kWindowWhite.b));
    setPalette(palette);

    BuildPanel(services.beep);
    NameControls();
    narration_.emplace(Narration::Controls { *this, *PaintBox1, *Button1 }, counter_, announce_,
        [this] { return ChosenView(); });
    pictures_ = new PictureActions(
        *this, *PaintBox1, [this] { return PictureName(); }, errors_);
    sound_ = new MotionSound(
        *this, *pictures_->Menu(), std::move(services.openSound),
        [this](const QString& text) { announce_(this, Spoken(text)); }, errors_);
    AddShortcuts();
    // The teacher's tools come last in the picture's menu.
    QMenu* tools = pictures_->Menu()->addMenu(QStringLiteral("Werkzeuge"));
    const auto tell = [this](const QString& text) { announce_(this, Spoken(text)); };
    time_ = new TimeTool(
        *this, *tools, [this](int speed) { Timer1->SetInterval(StepIntervalMs(speed)); },
        [this](int by) { StepAngle(by); }, tell);
    tools_ = new ToolSwitches(
        *this, *tools, [this] { Paintbox1P(); },
        [this](int percent) { SpinEdit1->SetValue(percent); }, tell);
    Connect();

    PlaceOnScreen();
    placedSize_ = size();
}

void TForm1::PlaceOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect client = geometry(), frame = frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
    const QSize designed(kClientWidth, kClientHeight);
    if (screen == nullptr) {
        resize(designed);
        return;
    }
    const QRect placed = PlaceWindow(screen->availableGeometry(), designed, margins);
    resize(placed.size());
    // A window's position is that of its frame.
    move(placed.topLeft() - QPoint(margins.left(), margins.top()));
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && narration_)
        narration_->WindowActivated();
    // The window system frames the window only once it is shown; then the frame's size is
    // known, and the window is placed again with it, unless its size was set meanwhile.
    // (Events reach the window while its members are still being made, before it can be
    // visible.)
    if (isVisible() && placedSize_ && frameGeometry() != geometry() && !isFullScreen()) {
        if (size() == *std::exchange(placedSize_, std::nullopt))
            PlaceOnScreen();
    }
    return handled;
}

void TForm1::BuildPanel(const Beep& beep) {
    Panel1->setFocusPolicy(Qt::NoFocus);
    Button1->installEventFilter(this);

    // Each spin edit has its value before anything is connected, so that building the window
    // draws no frame.
    SpinEdit1 = MakeSpinEdit(kEccentricityRange, beep, Panel1);
    SpinEdit2 = MakeSpinEdit(kEccentricityRange, beep, Panel1);
    SpinEdit3 = MakeSpinEdit(kAngleRange, beep, Panel1);

    // Only the selected view is a tab stop; the arrow keys move within the group.
    for (const ViewButton& view : kViewButtons) {
        QRadioButton* button = this->*view.field
            = new TRadioButton(QString::fromUtf8(NamesOf(view.view).caption), Panel1);
        const auto followCheck = [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        connect(button, &QRadioButton::toggled, button, followCheck);
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (!checked)
                return;
            revolutions_ = {};
            if (narration_)
                narration_->ViewChosen();
        });
        button->setChecked(view.view == View::FirstLaw);
        followCheck(button->isChecked());
    }

    Label1 = MakeLabel(QStringLiteral("Exzentr. 1"), Panel1);
    Label2 = MakeLabel(QStringLiteral("Winkel in °"), Panel1);
    Label3 = MakeLabel(QStringLiteral("Exzentr. 2"), Panel1);
    // Assistive technology names each spin edit after its label.
    Label1->setBuddy(SpinEdit1);
    Label2->setBuddy(SpinEdit3);
    Label3->setBuddy(SpinEdit2);

    setTabOrder(Button1, SpinEdit1->Editor());
    setTabOrder(SpinEdit1->Editor(), SpinEdit2->Editor());
    QWidget* before = SpinEdit2->Editor();
    for (const ViewButton& view : kViewButtons) {
        setTabOrder(before, this->*view.field);
        before = this->*view.field;
    }
    setTabOrder(before, SpinEdit3->Editor());
    PlacePanel();
}

void TForm1::NameControls() {
    const ControlWords described = DescribeControls();
    const std::pair<TSpinEdit*, const QString*> edits[] = { { SpinEdit1, &described.eccentricity },
        { SpinEdit3, &described.angle }, { SpinEdit2, &described.companion } };
    for (const QLabel* label : { Label1, Label2, Label3 }) {
        for (const auto& [edit, description] : edits) {
            if (label->buddy() == edit) {
                edit->setAccessibleName(Spoken(label->text()));
                edit->setAccessibleDescription(*description);
            }
        }
    }
    for (const ViewButton& view : kViewButtons)
        (this->*view.field)->setAccessibleName(QString::fromUtf8(NamesOf(view.view).words));
}

void TForm1::AddShortcuts() {
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, &TForm1::ShowHelp);
    connect(
        new QShortcut(Qt::Key_F11, this), &QShortcut::activated, this, &TForm1::ToggleFullScreen);
    leaveFullScreen_ = new QShortcut(Qt::Key_Escape, this);
    leaveFullScreen_->setEnabled(false);
    connect(leaveFullScreen_, &QShortcut::activated, this, [this] { LeaveFillingScreen(*this); });
    // The whole description, read out wherever the focus is; in the picture's menu as well.
    connect(AddKeyedItem(*this, *pictures_->Menu(), QStringLiteral("Bild beschreiben"),
                QKeySequence(Qt::CTRL | Qt::Key_B)),
        &QAction::triggered, this, [this] { narration_->TellWhole(); });
}

void TForm1::ShowHelp() {
    const QString help = KeyboardHelp();
    showHelp_(*this, help, Spoken(help));
}

void TForm1::Connect() {
    // The drawing area needs painting: it asks for the frame to show.
    PaintBox1->SetFrameSource([this] { return ComposeFrame(); });
    connect(PaintBox1, &TPaintBox::DrawingFailed, &errors_, &ErrorReport::Report);
    connect(SpinEdit3, &TSpinEdit::Changed, this, &TForm1::AngleChanged);
    connect(SpinEdit1, &TSpinEdit::Changed, this, &TForm1::SpinEdit1Change);
    connect(SpinEdit2, &TSpinEdit::Changed, this, &TForm1::SpinEdit1Change);
    connect(Button1, &TButton::clicked, this, &TForm1::Button1Click);
    connect(Timer1, &TTimer::Tick, this, &TForm1::Timer1Timer);
}

View TForm1::ChosenView() const {
    View view = View::FirstLaw;
    for (const ViewButton& button : kViewButtons)
        if ((this->*button.field)->isChecked())
            view = button.view;
    return view;
}

FrameInputs TForm1::ReadInputs() const {
    return { PaintBox1->width(), PaintBox1->height(), SpinEdit1->Value(), SpinEdit2->Value(),
        SpinEdit3->Value(), ChosenView(), { tools_->On(), tools_->Orbit(), revolutions_ } };
}

void TForm1::Paintbox1P() {
    if (std::optional<TPaintBox::Frame> frame = ComposeFrame())
        PaintBox1->Present(std::move(*frame));
}

std::optional<TPaintBox::Frame> TForm1::ComposeFrame() {
    const FrameInputs inputs = ReadInputs();
    // An area of no size has nothing to show.
    if (inputs.width <= 0 || inputs.height <= 0)
        return std::nullopt;
    try {
        TPaintBox::Frame frame { {}, QSize(inputs.width, inputs.height) };
        DrawFrame(frame.calls, inputs, sectors_, counter_);
        shownInputs_ = inputs;
        errors_.FrameSucceeded();
        narration_->FrameShown(inputs, sectors_, Timer1->Enabled());
        return frame;
    } catch (const Failure& failure) {
        // The failure depends on the eccentricities only, so a failure repeated by the next
        // tick or repaint is the same one.
        errors_.ReportFrameFailure(QString::fromUtf8(failure.what()),
            QStringLiteral("%1 %2").arg(inputs.p1).arg(inputs.p2),
            OutsideRange({ { inputs.p1, SpinEdit1->accessibleName() },
                { inputs.p2, SpinEdit2->accessibleName() } }));
    } catch (const std::exception& failure) {
        errors_.Report(QString::fromLocal8Bit(failure.what()));
    }
    return std::nullopt;
}

void TForm1::FormShow() {
    EmptySectors(sectors_);
}

void TForm1::Button1Click() {
    if (!Timer1->SetEnabled(!Timer1->Enabled()))
        errors_.Report(QString::fromUtf8(kNoTimer));
    // The running animation's angle reaches a screen reader at the description's pace.
    SpinEdit3->HoldAccessibleValue(Timer1->Enabled());
    if (Timer1->Enabled()) {
        revolutions_ = {};
        narration_->Started();
    } else {
        sound_->Stop();
        narration_->Stopped();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The focus comes to a widget before assistive technology is told of it, so the
    // description changed here is read with the button.
    if (watched == Button1 && event->type() == QEvent::FocusIn)
        narration_->ButtonFocused();
    return QWidget::eventFilter(watched, event);
}

void TForm1::AngleChanged() {
    Paintbox1P();
    if (ticking_)
        return;
    const std::int32_t angle = SpinEdit3->Value();
    sound_->Touch(angle, SpinEdit1->Value() / 100.0);
    // Where the angle's field has the focus, the screen reader reads its value itself.
    narration_->SetByHand(
        angle, SpinEdit1->Value(), !(SpinEdit3->Editor()->hasFocus() && FocusedValueIsRead()));
}

void TForm1::StepAngle(int by) {
    if (Timer1->Enabled())
        return;
    // As the animation wraps: from 360° on to 0°, and back from 0° to 360°.
    std::int64_t angle = std::int64_t { SpinEdit3->Value() } + by;
    if (angle > SpinEdit3->MaxValue())
        angle = SpinEdit3->MinValue();
    else if (angle < SpinEdit3->MinValue())
        angle = SpinEdit3->MaxValue();
    SpinEdit3->SetValue(angle);
}

void TForm1::Timer1Timer() {
    std::int64_t angle = std::int64_t { SpinEdit3->Value() } + 1;
    if (angle > SpinEdit3->MaxValue())
        angle = SpinEdit3->MinValue();
    const std::int64_t from = SpinEdit3->Value();
    // What the step passes, for the picture's count and for what is told.
    const StepMoments moments = MomentsOfStep(from, angle, SpinEdit1->Value() / 100.0);
    if (shownInputs_ && shownInputs_->view == View::ThirdLaw) {
        revolutions_.outer += moments.outerRevolution ? 1 : 0;
        revolutions_.inner += moments.innerRevolutions;
    }
    ticking_ = true;
    SpinEdit3->SetValue(angle);
    ticking_ = false;
    sound_->Step({ from, SpinEdit3->Value(), SpinEdit1->Value() / 100.0, SpinEdit2->Value() / 100.0,
        shownInputs_ ? shownInputs_->view : View::FirstLaw });
    narration_->Stepped(moments);
}

void TForm1::SpinEdit1Change() {
    EmptySectors(sectors_);
    revolutions_ = {};
    tools_->EccentricityIs(SpinEdit1->Value());
    narration_->EccentricityChanged();
    Paintbox1P();
}

void TForm1::MoveToScreen(QScreen& screen) {
    setScreen(&screen);
    PlaceOnScreen();
    placedSize_ = size();
}

void TForm1::ToggleFullScreen() {
    ToggleFillingScreen(*this);
}

void TForm1::changeEvent(QEvent* event) {
    // Esc is the window's only while it fills the screen.
    if (event->type() == QEvent::WindowStateChange)
        leaveFullScreen_->setEnabled(isFullScreen());
    QWidget::changeEvent(event);
}

QString TForm1::PictureName() const {
    const FrameInputs inputs = shownInputs_.value_or(ReadInputs());
    const QString law = QString::fromUtf8(NamesOf(inputs.view).words);
    if (inputs.view == View::ThirdLaw)
        return QStringLiteral("%1, e = %2 % und %3 %").arg(law).arg(inputs.p1).arg(inputs.p2);
    return QStringLiteral("%1, e = %2 %").arg(law).arg(inputs.p1);
}

void TForm1::showEvent(QShowEvent* event) {
    // A window restored from the task bar is shown again by the system; that is no new show.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    PlacePanel();
    QWidget::resizeEvent(event);
}

void TForm1::PlacePanel() {
    // A tablet held upright: the picture takes the page's width, the panel the rows below it,
    // centred; the controls' order stays as it is.
    const bool below = PanelBelowWhenTall() && height() > width();
    const PanelLayout& layout = ChoosePanelLayout(pointer_, below, width());
    if (below) {
        const int top = std::max(0, height() - layout.heightBelow);
        Panel1->setGeometry((width() - layout.width) / 2, top, layout.width, height() - top);
        PaintBox1->setGeometry(0, 0, width(), top);
    } else {
        Panel1->setGeometry(width() - layout.width, 0, layout.width, height());
        PaintBox1->setGeometry(0, 0, std::max(0, width() - layout.width), height());
    }
    if (std::exchange(placed_, &layout) == &layout)
        return;
    Label1->setGeometry(layout.eccentricityLabel);
    Label2->setGeometry(layout.angleLabel);
    Label3->setGeometry(layout.companionLabel);
    PlaceSpinEdit(*SpinEdit1, layout.eccentricity, layout.arrowsBeside);
    PlaceSpinEdit(*SpinEdit3, layout.angle, layout.arrowsBeside);
    PlaceSpinEdit(*SpinEdit2, layout.companion, layout.arrowsBeside);
    Button1->setGeometry(layout.button);
    for (std::size_t i = 0; i < layout.views.size(); ++i)
        (this->*kViewButtons[i].field)->setGeometry(layout.views[i]);
}
