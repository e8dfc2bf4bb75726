#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A real X server (Xvfb) with a small window manager (openbox), for the whole test run, and
// the commands that drive it: xdotool for input, wmctrl for the window manager's close
// request, ImageMagick's import for screenshots.
class XSession {
public:
    static XSession& Instance();

    bool Start();
    void Stop();
    const QString& Display() const { return display_; }

    // Runs a command on the display and returns its standard output; empty on failure.
    QString Run(const QString& program, const QStringList& arguments) const;
    QStringList WindowsNamed(const QString& title) const;
    QImage Capture(const QString& window) const;

private:
    QString display_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> windowManager_;
};

// The kepler program under test in its own process on the session's display, with these
// arguments and the session's environment with these variables added (NAME=value): the one
// built with these tests, or $KEPLER_EXECUTABLE started through $KEPLER_LAUNCHER (kepler.exe
// through Wine, say) where they are set. Started, it has shown its window and, where it opens
// the main window, its first frame; a box has no frame to wait for.
class KeplerProcess {
public:
    enum class Opens { Window, Box };
    explicit KeplerProcess(const QStringList& arguments = {}, const QStringList& added = {},
        Opens opens = Opens::Window);
    // Whether the program is another system's, run through a launcher (kepler.exe in Wine).
    static bool UnderLauncher() { return !qEnvironmentVariableIsEmpty("KEPLER_LAUNCHER"); }
    ~KeplerProcess();

    bool Started() const { return !window_.isEmpty(); }
    // Finds the main window again; Wine makes a new one for a window that goes full screen.
    bool FindWindow();
    const QString& Window() const { return window_; }
    QProcess& Process() { return process_; }

    // Input relative to the window's client area.
    void Click(QPoint at) const;
    void Type(const QString& text) const;
    void Key(const QString& keys) const;
    QImage Capture() const;

private:
    QProcess process_;
    QString window_;
};

// Polls until the condition holds or the time is up; returns whether it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Bounding box of the pixels of exactly this colour within a region; empty when there are none.
QRect ColourExtent(const QImage& image, QColor colour, QRect region);
int CountColour(const QImage& image, QColor colour, QRect region);
