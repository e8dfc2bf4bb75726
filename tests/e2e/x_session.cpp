#include "x_session.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int kStartTimeoutMs = 10000;
// Wine takes a few seconds to start a program in a prefix it has not started anything in, and
// under the suite's other Wine tests beside it (Debian 13's Wine 10) more than half a minute:
// the waits are for the window, its first frame and a screenshot, and end as soon as they come.
constexpr std::chrono::seconds kStartTimeout(90);
constexpr std::chrono::seconds kFirstFrameTimeout(30);
// ImageMagick's import now and then stops answering on a loaded X server, where a new one
// answers at once: a screenshot is tried this often, each for this long.
constexpr int kCaptureAttempts = 3;
constexpr int kCaptureTimeoutMs = 10000;

// The session's programs keep their settings and caches in a folder of the test's own, never in
// the user's home (a saved picture's folder, the sound switched on).
const QTemporaryDir& SessionHome() {
    static const QTemporaryDir home;
    return home;
}

QProcessEnvironment SessionEnvironment(const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* kind : { "CONFIG", "DATA", "CACHE" })
        environment.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(kind)),
            SessionHome().filePath(QString::fromLatin1(kind).toLower()));
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("WAYLAND_DISPLAY");
    return environment;
}

// Asks first and kills after three seconds; the second wait lets the killed process be reaped
// before its QProcess goes away.
void Terminate(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

XSession& XSession::Instance() {
    static XSession session;
    return session;
}

bool XSession::Start() {
    server_ = std::make_unique<QProcess>();
    // -displayfd picks a free display and writes its number, so parallel runs never collide.
    server_->start(
        "Xvfb", { "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp" });
    // Being started is not enough: the display number has to arrive on standard output before
    // anything can connect.
    if (!server_->waitForStarted(kStartTimeoutMs) || !server_->waitForReadyRead(kStartTimeoutMs))
        return false;
    // The number comes with a line end, so "7\n" becomes ":7".
    display_ = ":" + QString::fromLatin1(server_->readAllStandardOutput()).trimmed();

    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(SessionEnvironment(display_));
    windowManager_->start("openbox", {});
    if (!windowManager_->waitForStarted(kStartTimeoutMs))
        return false;
    // The window manager is ready once it has claimed the root window.
    return WaitUntil(
        [this] { return Run("wmctrl", { "-m" }).contains("Openbox"); }, std::chrono::seconds(10));
}

// The window manager goes first, as it is a client of the server. Either pointer is null if Start
// did not get that far.
void XSession::Stop() {
    if (windowManager_)
        Terminate(*windowManager_);
    if (server_)
        Terminate(*server_);
}

// Gives the tool's standard output, or an empty string when it cannot start, takes too long or
// exits with a nonzero status. Callers cannot tell these cases from a tool that printed nothing.
QString XSession::Run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(SessionEnvironment(display_));
    process.start(program, arguments);
    if (!process.waitForFinished(kStartTimeoutMs) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The title becomes part of a regular expression, anchored so that longer titles do not match.
// With no match the list is empty.
QStringList XSession::WindowsNamed(const QString& title) const {
    return Run("xdotool", { "search", "--onlyvisible", "--name", "^" + title + "$" })
        .split('\n', Qt::SkipEmptyParts);
}

QImage XSession::Capture(const QString& window) const {
    for (int attempt = 0; attempt < kCaptureAttempts; ++attempt) {
        QProcess process;
        process.setProcessEnvironment(SessionEnvironment(display_));
        process.start("import", { "-window", window, "png:-" });
        if (process.waitForFinished(kCaptureTimeoutMs)) {
            return QImage::fromData(process.readAllStandardOutput(), "PNG")
                .convertToFormat(QImage::Format_RGB32);
        }
        process.kill();
        process.waitForFinished(kStartTimeoutMs);
    }
    return {};
}

KeplerProcess::KeplerProcess(const QStringList& arguments, const QStringList& added, Opens opens) {
    const XSession& session = XSession::Instance();
    QProcessEnvironment environment = SessionEnvironment(session.Display());
    for (const QString& variable : added)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const QString executable = qEnvironmentVariable("KEPLER_EXECUTABLE", KEPLER_EXECUTABLE);
    if (const QString launcher = qEnvironmentVariable("KEPLER_LAUNCHER"); !launcher.isEmpty()) {
        // A program started through a launcher is not a Linux one: its platform is its own.
        environment.remove("QT_QPA_PLATFORM");
        process_.setProcessEnvironment(environment);
        process_.start(launcher, QStringList { executable } + arguments);
    } else {
        process_.setProcessEnvironment(environment);
        process_.start(executable, arguments);
    }
    if (!process_.waitForStarted(kStartTimeoutMs))
        return;
    WaitUntil([&] { return FindWindow(); }, kStartTimeout);
    if (opens == Opens::Box)
        return;
    // The first frame is on screen once the planet's red disc shows.
    WaitUntil([&] { return !ColourExtent(Capture(), Qt::red, QRect(0, 0, 707, 524)).isEmpty(); },
        kFirstFrameTimeout);
}

bool KeplerProcess::FindWindow() {
    const QStringList windows
        = XSession::Instance()
              .Run("xdotool",
                  { "search", "--onlyvisible", "--pid", QString::number(process_.processId()),
                      "--name", "^Keplersche Gesetze$" })
              .split('\n', Qt::SkipEmptyParts);
    // Without a match the earlier id stays in window_, and only the return value tells that the
    // window was not found.
    if (!windows.isEmpty())
        window_ = windows.first();
    return !windows.isEmpty();
}

KeplerProcess::~KeplerProcess() {
    Terminate(process_);
}

void KeplerProcess::Click(QPoint at) const {
    XSession::Instance().Run("xdotool",
        { "mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()),
            "click", "1" });
}

void KeplerProcess::Type(const QString& text) const {
    XSession::Instance().Run("xdotool", { "type", "--delay", "40", text });
}

void KeplerProcess::Key(const QString& keys) const {
    XSession::Instance().Run("xdotool", { "key", keys });
}

QImage KeplerProcess::Capture() const {
    return XSession::Instance().Capture(window_);
}

// Checks before it looks at the time, so the condition runs at least once. The timeout is not
// enforced inside the condition, so a slow capture can overrun it.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > timeout.count())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// Grows a rectangle around each matching pixel: matches at (3,5) and (7,2) give (3,2) to (7,5), 5
// wide and 4 high. No match leaves it empty.
QRect ColourExtent(const QImage& image, QColor colour, QRect region) {
    QRect extent;
    const QRect area = region.intersected(image.rect());
    const QRgb wanted = colour.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Reads the row as 32-bit pixels, so the image must have such a format, as Capture's
        // result does.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // The mask drops the top byte, leaving red, green and blue to match exactly.
            if ((row[x] & 0xffffff) == (wanted & 0xffffff))
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

int CountColour(const QImage& image, QColor colour, QRect region) {
    int count = 0;
    // Clipped to the image, because pixel() is not valid outside it.
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff);
    return count;
}
