#pragma once

#include "counter/performance_counter.h"
#include "lesson/planet_time.h"
#include "platform/accessibility.h"
#include "platform/beep.h"
#include "platform/error_box.h"
#include "platform/help_box.h"
#include "platform/main_window.h"
#include "platform/paint_box.h"
#include "platform/sound_device.h"
#include "platform/timer.h"
#include "render/frame.h"
#include "render/sector_state.h"
#include "render/sectors.h"
#include "ui/error_report.h"
#include "ui/narration.h"
#include "ui/panel_layout.h"

#include <QWidget>
#include <functional>
#include <optional>

class MotionSound;
class PictureActions;
class QLabel;
class QRadioButton;
class QScreen;
class QShortcut;
class TButton;
class TSpinEdit;
class TimeTool;
class ToolSwitches;

// The services the window takes from the system, replaceable in tests.
struct FormServices {
    ErrorBox& errorBox;
    const PerformanceCounter& counter;
    Beep beep = SystemBeep;
    TTimer::Starter startTimer = TTimer::StartSystemTimer;
    // Reads a message out to assistive technology (platform/accessibility.h: Announce).
    std::function<void(QWidget*, const QString&)> announce = Announce;
    SoundDeviceOpener openSound = OpenSystemSoundDevice;
    // Opens the help (platform/help_box.h: ShowHelpBox).
    std::function<void(QWidget&, const QString&, const QString&)> showHelp = ShowHelpBox;
    // What the user points with, which sizes the panel's controls.
    Pointer pointer = PointsWithFinger() ? Pointer::Finger : Pointer::Mouse;
};

// The main window: the drawing area on the left, the control panel on the right, and all the
// state the program has.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Client size at start, pixels at 96 dots per inch.
    static constexpr int kClientWidth = 871;
    static constexpr int kClientHeight = 524;
    static constexpr int kPanelWidth = kMousePanel.width;
    // At the planet's own pace (lesson/planet_time.h); a slow motion lengthens it.
    static constexpr int kTimerIntervalMs = static_cast<int>(kPlanetMsPerDegree);

    explicit TForm1(FormServices services, QWidget* parent = nullptr);

    // The handlers.
    void Paintbox1P();
    void FormShow();
    void Button1Click();
    void Timer1Timer();
    void SpinEdit1Change();

    // F1 opens the help over the window.
    void ShowHelp();
    // F11 switches full screen on and off, on the screen the window is on; Esc leaves it.
    void ToggleFullScreen();
    // Places the window on the screen, as it is placed on the first at start.
    void MoveToScreen(QScreen& screen);
    // What the frame on screen shows, as a picture's name: "2. Gesetz, e = 80 %" (the view
    // and values of that frame, which a view chosen since has not changed yet).
    QString PictureName() const;
    PictureActions& Pictures() { return *pictures_; }
    MotionSound& Sound() { return *sound_; }
    TimeTool& Time() { return *time_; }
    ToolSwitches& Tools() { return *tools_; }

    const SectorState& Sectors() const { return sectors_; }
    // The calls of the frame on screen; null before the first.
    const DisplayList* ShownFrame() const { return PaintBox1->ShownFrame(); }

    QWidget* Panel1;
    TButton* Button1;
    TPaintBox* PaintBox1;
    TSpinEdit* SpinEdit1;
    TSpinEdit* SpinEdit2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    TSpinEdit* SpinEdit3;
    TTimer* Timer1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ViewButton {
        View view;
        QRadioButton* TForm1::*field;
    };
    static const ViewButton kViewButtons[];

    void BuildPanel(const Beep& beep);
    // The panel and the picture placed for the window's size, the panel's controls as the
    // pointer needs them there.
    void PlacePanel();
    // Names and describes the controls for assistive technology as a voice reads them.
    void NameControls();
    void AddShortcuts();
    // The angle changed, by a tick or by hand.
    void AngleChanged();
    // One degree forward or back while the animation stands, as Up and Down on the angle.
    void StepAngle(int by);
    void Connect();
    FrameInputs ReadInputs() const;
    // The frame for the controls as they stand, its sectors recorded; none where the area has
    // no size or the frame fails, which is reported.
    std::optional<TPaintBox::Frame> ComposeFrame();
    // At the designed size and centred, frame included, where that fits its screen.
    void PlaceOnScreen();
    // The view its button has chosen, drawn or not.
    View ChosenView() const;

    SectorState sectors_;
    const Pointer pointer_;
    const PanelLayout* placed_ = nullptr; // the layout of the panel's controls
    const PerformanceCounter& counter_;
    ErrorReport errors_;
    std::function<void(QWidget*, const QString&)> announce_;
    std::function<void(QWidget&, const QString&, const QString&)> showHelp_;
    // Set while a tick of the animation moves the angle: a change meanwhile is no step by hand.
    bool ticking_ = false;
    // Made once the controls it speaks through are.
    std::optional<Narration> narration_;
    PictureActions* pictures_;
    MotionSound* sound_;
    TimeTool* time_;
    ToolSwitches* tools_;
    // The third law's revolutions, counted by the ticks since the animation last started in its
    // view, or the view or the orbit last changed.
    Revolutions revolutions_;
    QShortcut* leaveFullScreen_;
    // The size the window was placed at before the window system framed it.
    std::optional<QSize> placedSize_;
    // What the frame on screen was made from.
    std::optional<FrameInputs> shownInputs_;
};
