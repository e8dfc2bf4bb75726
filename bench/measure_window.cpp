// Measures the animation in a real window: the pace (degrees advanced against one per 10 ms),
// the process's CPU share, and, in the second-law view, the two sectors of every revolution
// (point counts and areas). With --bare it measures a presenter that only makes, clears and
// shows an image every 10 ms in a window of the program's size; with --limit a program that
// keeps its picture (at the screen's own pixels) and every 10 ms moves a 24 × 24 dot along an
// ellipse, repaints only where the dot was and is, and sets a line edit's text to the angle:
// what a tick needs at least.
//
//   kepler_measure [--size WxH] [--view 1|2|3] [--seconds S] [--sound] [--bare | --limit]
// (--sound: the program with its sound on, played through the system's sound server)
#include "blank_presenter.h"
#include "counter/performance_counter.h"
#include "limit_window.h"
#include "orbit/orbit_fit.h"
#include "orbit/rounding.h"
#include "platform/button.h"
#include "platform/error_box.h"
#include "platform/paint_box.h"
#include "platform/process_cpu_time.h"
#include "platform/spin_edit.h"
#include "render/sectors.h"
#include "ui/form.h"
#include "ui/motion_sound.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr double kTickMs = 10;

struct Options {
    QSize size { 707, 524 };
    int view = 2;
    double seconds = 10;
    bool bare = false;
    bool limit = false;
    bool sound = false;
};

Options Parse(const QApplication& application) {
    QCommandLineParser parser;
    parser.addOptions({ { "size", "Drawing area, WxH pixels.", "size", "707x524" },
        { "view", "1, 2 or 3.", "view", "2" }, { "seconds", "How long to run.", "seconds", "10" },
        { "bare", "Measure the bare presenter instead." },
        { "limit", "Measure the limit program instead." },
        { "sound", "The program with its sound on." } });
    parser.process(application);
    Options options;
    const QStringList size = parser.value("size").split('x');
    options.size = QSize(size.value(0).toInt(), size.value(1).toInt());
    options.view = parser.value("view").toInt();
    options.seconds = parser.value("seconds").toDouble();
    options.bare = parser.isSet("bare");
    options.limit = parser.isSet("limit");
    options.sound = parser.isSet("sound");
    return options;
}

void Report(const char* what, const Options& o, double wallS, double cpuS, long degrees) {
    const double msPerDegree = wallS * 1000 / double(degrees);
    std::printf("%s %dx%d view %d: %ld degrees in %.2f s, %.2f ms per degree, pace %.3f x, "
                "revolution %.3f s, CPU %.1f %% (%.2f ms per tick)\n",
        what, o.size.width(), o.size.height(), o.view, degrees, wallS, msPerDegree,
        msPerDegree / kTickMs, msPerDegree * 361 / 1000, 100 * cpuS / wallS,
        cpuS * 1000 / double(degrees));
}

// Starts the animation half a second after the window shows, counts the ticks from 1 s on for
// the run's length, then reports and ends the program.
int RunMeasured(
    const char* what, const Options& o, const std::function<void()>& start, long& ticks) {
    QTimer::singleShot(500, start); // let the window settle first
    QElapsedTimer wall;
    double cpuStart = 0;
    QTimer::singleShot(1000, [&] {
        ticks = 0;
        cpuStart = ProcessCpuSeconds();
        wall.start();
    });
    QTimer::singleShot(int(1000 + o.seconds * 1000), [&] {
        Report(what, o, wall.nsecsElapsed() / 1e9, ProcessCpuSeconds() - cpuStart, ticks);
        QApplication::quit();
    });
    return QApplication::exec();
}

// Shows the window and measures `tick` run by a 10 ms timer; it is given the ticks so far.
int MeasureTicks(
    const char* what, const Options& o, QWidget& window, const std::function<void(long)>& tick) {
    window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(int(kTickMs));
    long ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] { tick(ticks++); });
    return RunMeasured(
        what, o, [&] { timer.start(); }, ticks);
}

// The other programs' windows have the program's window size, with the drawing area at the
// same place, so that all present into the same geometry: where the rows of the window lie in
// memory against those of the image decides how fast a copy of a frame runs.
QWidget* ProgramSizedWindow(QWidget& window, const char* title, const Options& o) {
    window.setWindowTitle(title);
    window.resize(o.size.width() + TForm1::kPanelWidth, o.size.height());
    return &window;
}

int MeasureBare(const Options& o) {
    QWidget window;
    BlankPresenter box(ProgramSizedWindow(window, "bare presenter", o));
    box.resize(o.size);
    return MeasureTicks("bare presenter", o, window, [&](long) { box.PresentBlank(); });
}

int MeasureLimit(const Options& o) {
    LimitWindow window(o.size, TForm1::kPanelWidth);
    return MeasureTicks("limit", o, window, [&](long tick) { window.Tick(tick); });
}

int MeasureProgram(const Options& o) {
    MessageErrorBox errorBox;
    const SteadyClockCounter counter;
    TForm1 form({ errorBox, counter });
    form.resize(o.size.width() + TForm1::kPanelWidth, o.size.height());
    (o.view == 3          ? form.RadioButton3
            : o.view == 2 ? form.RadioButton2
                          : form.RadioButton1)
        ->setChecked(true);
    form.Sound().SetOn(o.sound, false);
    if (o.sound && !form.Sound().On())
        return 1;
    form.show();

    long degrees = 0;
    int revolution = 0;
    QObject::connect(form.SpinEdit3, &TSpinEdit::Changed, [&] {
        ++degrees;
        // The sectors of a revolution are complete when the angle reaches the clearing window;
        // the first revolution may have started after the first sector's start angle.
        const SectorState& s = form.Sectors();
        if (form.SpinEdit3->Value() == 300 && o.view == 2 && s.Sector1.Count > 0
            && s.Sector2.Count > 0) {
            const OrbitGeometry orbit = FitOrbits(form.PaintBox1->width(), form.PaintBox1->height(),
                form.SpinEdit1->Value(), form.SpinEdit2->Value());
            const TPoint sunPixel { Round(orbit.SunX()), orbit.cy };
            const double a1 = SectorArea(s.Sector1, sunPixel);
            const double a2 = SectorArea(s.Sector2, sunPixel);
            std::printf(
                "revolution %d: sector 1 %d points, area %.0f px2; sector 2 %d points, area "
                "%.0f px2; areas differ by %.1f %%\n",
                ++revolution, s.Sector1.Count, a1, s.Sector2.Count, a2,
                100 * std::abs(a1 - a2) / std::max(a1, a2));
        }
    });

    return RunMeasured(
        "kepler", o, [&] { form.Button1->click(); }, degrees);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName("Keplersche Gesetze");
    // Its settings (the sound turned on) are the measurement's, not the program's.
    QApplication::setOrganizationName("kepler-measure");
    const Options options = Parse(application);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (options.bare)
        return MeasureBare(options);
    return options.limit ? MeasureLimit(options) : MeasureProgram(options);
}
