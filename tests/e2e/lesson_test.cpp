// What a teacher does around the window: a prepared start from a launcher, the projector's
// whole screen, the picture saved through the context menu and the system's dialog, and the
// messages of a start that cannot be.
#include "window_layout.h"
#include "x_session.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QSize ScreenSize() {
    const QStringList size = XSession::Instance()
                                 .Run("xdotool", { "getdisplaygeometry" })
                                 .split(' ', Qt::SkipEmptyParts);
    return size.size() == 2 ? QSize(size[0].toInt(), size[1].trimmed().toInt()) : QSize();
}

TEST(Lesson, APreparedStartOpensTheLessonWithTheAnimationRunning) {
    KeplerProcess kepler({ "--view", "2", "--eccentricity", "80", "--angle", "200", "--run" });
    ASSERT_TRUE(kepler.Started());
    const QRect orbit = ColourExtent(kepler.Capture(), kOrbitBlue, kDrawingArea);
    // At e = 80 % the orbit is 0.6 times as high as it is wide.
    EXPECT_NEAR(double(orbit.height()) / orbit.width(), 0.6, 0.02);
    const QPoint start = ColourExtent(kepler.Capture(), kPlanetRed, kDrawingArea).center();
    EXPECT_TRUE(WaitUntil(
        [&] { return ColourExtent(kepler.Capture(), kPlanetRed, kDrawingArea).center() != start; },
        3s))
        << "the animation runs";
    EXPECT_TRUE(
        WaitUntil([&] { return CountColour(kepler.Capture(), kLime, kDrawingArea) > 50; }, 10s))
        << "the second law's sectors are recorded";
}

QSize WindowSize(const QString& window) {
    const QString shell
        = XSession::Instance().Run("xdotool", { "getwindowgeometry", "--shell", window });
    const auto value = [&](const QString& name) {
        for (const QString& line : shell.split('\n'))
            if (line.startsWith(name + "="))
                return line.mid(name.size() + 1).toInt();
        return 0;
    };
    return QSize(value("WIDTH"), value("HEIGHT"));
}

TEST(Lesson, FullScreenFromTheStartAndOnF11AndOffOnEsc) {
    KeplerProcess kepler({ "--fullscreen" });
    ASSERT_TRUE(kepler.Started());
    const QSize screen = ScreenSize();
    ASSERT_TRUE(screen.isValid());
    // The window found again each time: Wine makes a new one for a window that goes full
    // screen.
    const auto fills = [&] { return kepler.FindWindow() && WindowSize(kepler.Window()) == screen; };
    const auto framed
        = [&] { return kepler.FindWindow() && WindowSize(kepler.Window()) == QSize(871, 524); };
    EXPECT_TRUE(WaitUntil(fills, 10s));
    // The panel keeps its width at the right; the drawing area takes the rest, and the orbit
    // fills most of its height. (Read off the program's own X window: Wine's full-screen
    // window, under a loaded machine's parallel Wine tests, keeps ImageMagick's import waiting.)
    if (!KeplerProcess::UnderLauncher()) {
        const QImage shot = kepler.Capture();
        const QRect area(0, 0, screen.width() - 164, screen.height());
        EXPECT_GT(ColourExtent(shot, kOrbitBlue, area).height(), screen.height() * 7 / 10);
        EXPECT_GT(CountColour(shot, kLabelGray, QRect(area.right() + 17, 28, 65, 16)), 500)
            << "the first label where the panel is";
    }

    kepler.Key("Escape");
    EXPECT_TRUE(WaitUntil(framed, 5s));
    kepler.Key("F11");
    EXPECT_TRUE(WaitUntil(fills, 5s));
    kepler.Key("F11");
    EXPECT_TRUE(WaitUntil(framed, 5s));
}

TEST(Lesson, TheContextMenuSavesThePictureThroughTheDialog) {
    KeplerProcess kepler({ "--view", "2", "--eccentricity", "80" });
    ASSERT_TRUE(kepler.Started());
    const XSession& x = XSession::Instance();
    x.Run("xdotool", { "mousemove", "--window", kepler.Window(), "300", "300", "click", "3" });
    QThread::msleep(300);
    kepler.Key("Down");
    kepler.Key("Down");
    kepler.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !x.WindowsNamed("Bild speichern").isEmpty(); }, 5s))
        << "the second item opens the save dialog";
    const QString dialog = x.WindowsNamed("Bild speichern").first();
    x.Run("xdotool", { "windowactivate", "--sync", dialog });

    QTemporaryDir dir;
    const QString path = dir.filePath("worksheet.png");
    kepler.Key("ctrl+a");
    // Wine's file dialog takes a Windows path, Z: being the root.
    kepler.Type(KeplerProcess::UnderLauncher() ? "Z:" + QString(path).replace('/', '\\') : path);
    kepler.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(path); }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return x.WindowsNamed("Bild speichern").isEmpty(); }, 5s));
    const QImage saved(path);
    ASSERT_EQ(saved.size(), kDrawingArea.size());
    // Where the dialog was, the window shows the frame again once it has repainted there,
    // which on a loaded machine can come after the dialog is gone.
    int differing = 0;
    WaitUntil(
        [&] {
            const QImage shown = kepler.Capture().copy(kDrawingArea);
            differing = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    differing += (saved.pixel(x, y) & 0xffffff) != (shown.pixel(x, y) & 0xffffff);
            return differing == 0;
        },
        5s);
    EXPECT_EQ(differing, 0) << "what the area shows";
}

// The teacher's tools from a launcher, and their keys in the real window: Mars's orbit with
// its landmarks, whose black marks, axes and names go with F6.
TEST(Lesson, TheToolsFromALauncherAndTheirKeys) {
    KeplerProcess kepler({ "--tools", "landmarks", "--planet", "mars" });
    ASSERT_TRUE(kepler.Started());
    const QColor black(0, 0, 0);
    const int marked = CountColour(kepler.Capture(), black, kDrawingArea);
    const QRect orbit = ColourExtent(kepler.Capture(), kOrbitBlue, kDrawingArea);
    // At Mars's 9 % the orbit is nearly a circle.
    EXPECT_NEAR(double(orbit.height()) / orbit.width(), 1, 0.02);
    kepler.Key("F6");
    int plain = marked;
    EXPECT_TRUE(WaitUntil(
        [&] { return (plain = CountColour(kepler.Capture(), black, kDrawingArea)) < marked / 2; },
        5s))
        << marked << " black pixels with the landmarks, " << plain << " after F6";
}

// A teacher's launcher with a slip in it: the program says what it accepts, and opens no
// window. kepler.exe has no terminal to say it on, nor has a Linux program started from a
// desktop entry (here as GLib's launchers start it): it says it in a box, and the Linux one
// on standard error as well.
TEST(Lesson, ARefusedCommandLineFromALauncherIsToldInABox) {
    KeplerProcess kepler({ "--view", "7" },
        { QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/kepler.desktop") },
        KeplerProcess::Opens::Box);
    ASSERT_TRUE(kepler.Started()) << "a box titled \"Keplersche Gesetze\"";
    const QImage box = kepler.Capture();
    EXPECT_LT(box.width(), 871) << "the box, not the main window";
    EXPECT_EQ(CountColour(box, kOrbitBlue, box.rect()), 0);
    XSession::Instance().Run("xdotool", { "windowactivate", "--sync", kepler.Window() });
    kepler.Key("Return");
    ASSERT_TRUE(kepler.Process().waitForFinished(10000));
    EXPECT_EQ(kepler.Process().exitCode(), 2);
    if (!KeplerProcess::UnderLauncher()) {
        EXPECT_TRUE(kepler.Process().readAllStandardError().contains("kepler: "));
    }
}

// On Windows the help is asked for as "/?" too, and shown in a box laid out as a box: wide
// enough for its title, its options in a table, and low enough for a classroom laptop's
// 1366 × 768 screen under its task bar (40 pixels) and the box's title bar (30).
TEST(Lesson, TheHelpIsABoxOnWindows) {
    if (!KeplerProcess::UnderLauncher())
        GTEST_SKIP() << "a Linux program says it on its terminal (StartUp.*)";
    for (const char* asking : { "/?", "-h", "--version" }) {
        KeplerProcess kepler({ QString::fromUtf8(asking) }, {}, KeplerProcess::Opens::Box);
        ASSERT_TRUE(kepler.Started()) << asking << ": a box titled \"Keplersche Gesetze\"";
        const QImage box = kepler.Capture();
        EXPECT_GE(box.width(), 320) << asking << ": the title fits";
        EXPECT_LT(box.width(), 1280) << asking << ": the lines were not kept from the terminal";
        EXPECT_LE(box.height(), 768 - 40 - 30) << asking << ": its OK button on the screen";
        XSession::Instance().Run("xdotool", { "windowactivate", "--sync", kepler.Window() });
        kepler.Key("Return");
        ASSERT_TRUE(kepler.Process().waitForFinished(10000)) << asking;
        EXPECT_EQ(kepler.Process().exitCode(), 0) << asking;
    }
}

// --zoom draws the whole window larger, crisp, as the desktop's own scaling does: the planet's
// disc twice as wide at 200 %, in its colours only.
TEST(Lesson, AZoomedWindowIsLargerAndCrisp) {
    KeplerProcess kepler({ "--zoom", "200" });
    ASSERT_TRUE(kepler.Started());
    const QImage shot = kepler.Capture();
    const QRect planet = ColourExtent(shot, kPlanetRed, shot.rect());
    EXPECT_NEAR(planet.width(), 18, 1) << "9 pixels of red fill, twice";
    EXPECT_NEAR(planet.height(), 18, 1);
}

struct Start {
    const char* name;
    QStringList arguments;
    QStringList environment; // NAME=value, or NAME= to remove
    int status;
    QStringList said; // on standard error, or output where the status is 0
    const char* neverSaid;
    const char* output = nullptr; // a file standard output goes to, where not read
};

class StartUp : public testing::TestWithParam<Start> { };

// Started from a terminal, the program says in one place what it does instead of opening its
// window, and ends with the status a script can test.
TEST_P(StartUp, SaysWhyInGermanAndEnglishWithItsStatus) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", XSession::Instance().Display());
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    for (const QString& setting : GetParam().environment) {
        const QString name = setting.section('=', 0, 0), value = setting.section('=', 1);
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    QProcess kepler;
    kepler.setProcessEnvironment(environment);
    if (GetParam().output != nullptr)
        kepler.setStandardOutputFile(QString::fromUtf8(GetParam().output));
    kepler.start(KEPLER_EXECUTABLE, GetParam().arguments);
    ASSERT_TRUE(kepler.waitForFinished(10000));
    EXPECT_EQ(kepler.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(kepler.exitCode(), GetParam().status);
    const QString said = QString::fromLocal8Bit(GetParam().status == 0 && !GetParam().output
            ? kepler.readAllStandardOutput()
            : kepler.readAllStandardError());
    for (const QString& words : GetParam().said)
        EXPECT_TRUE(said.contains(words)) << qPrintable(said);
    EXPECT_FALSE(said.contains(QString::fromUtf8(GetParam().neverSaid))) << qPrintable(said);
}

INSTANTIATE_TEST_SUITE_P(StartUp, StartUp,
    testing::Values(
        Start { "a_value_out_of_range", { "--eccentricity", "99" }, { "DISPLAY=" }, 2,
            { QString::fromUtf8("„--eccentricity 99“: erlaubt ist eine ganze Zahl von 0 bis 98"),
                "\"--eccentricity 99\": must be a whole number from 0 to 98" },
            "\n\n" },
        Start { "an_unknown_option", { "--colour", "red" }, {}, 2, { "--colour", "kepler --help" },
            "Keine Anzeige" },
        Start { "a_word_processors_dash", { QString::fromUtf8("\u2013view"), "2" }, { "DISPLAY=" },
            2, { QString::fromUtf8("meinten Sie „--view“?"), "did you mean \"--view\"?" }, "Qt" },
        Start { "a_screen_that_is_not_there", { "--screen", "3" }, {}, 2,
            { QString::fromUtf8("„--screen 3“: es gibt nur den Bildschirm 1"),
                "there is only screen 1" },
            "Keine Anzeige" },
        Start { "the_help_asked_for_briefly", { "-h" }, {}, 0, { "--zoom 100..400" }, "kepler:" },
        Start { "the_version", { "--version" }, { "DISPLAY=" }, 0, { "kepler 1.0.0" }, "Qt" },
        Start { "the_help", { "--help" }, {}, 0, { "--view 1|2|3", "--fullscreen" }, "kepler:" },
        // kepler --help > /dev/full, as a script's full disk or closed pipe has it.
        Start { "help_that_cannot_be_written", { "--help" }, {}, 1, { "could not write" }, "Qt",
            "/dev/full" },
        Start { "a_platform_that_is_not_there", {}, { "QT_QPA_PLATFORM=bogus" }, 1,
            { "Qt konnte nicht starten", "Qt could not start", "\"bogus\"" }, "Keine Anzeige" },
        Start { "wayland_on_a_desktop_without_it", {},
            { "QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=/tmp" }, 1,
            { "Qt konnte nicht starten", "Qt could not start", "wayland" }, "Keine Anzeige" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
