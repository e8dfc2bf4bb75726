// The program as a person meets it: the built kepler in a real X server, driven by real input
// events, checked by the colours and extents of what it shows.
#include "window_layout.h"
#include "x_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

using namespace std::chrono_literals;

// Pixels dark enough to be text, which is smoothed and so not of one colour.
int CountDark(const QImage& image, QRect region) {
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            count += qGray(image.pixel(x, y)) < 96;
    return count;
}

class XEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(XSession::Instance().Start()) << "no X server (Xvfb, openbox)";
    }
    void TearDown() override { XSession::Instance().Stop(); }
};

class EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        kepler = std::make_unique<KeplerProcess>();
        ASSERT_TRUE(kepler->Started()) << "no window titled \"Keplersche Gesetze\"";
    }

    QRect Extent(QColor colour) const {
        return ColourExtent(kepler->Capture(), colour, kDrawingArea);
    }
    QPoint PlanetCentre() const { return Extent(kPlanetRed).center(); }

    // Replaces a control's text as a user does: click into it, select all, type.
    void Enter(QPoint control, const QString& text) const {
        kepler->Click(control);
        kepler->Key("ctrl+a");
        kepler->Type(text);
    }

    bool PlanetReaches(QPoint centre) const {
        return WaitUntil([&] { return (PlanetCentre() - centre).manhattanLength() <= 1; }, 3s);
    }

    void SaveScreenshot(const QString& name) const {
        const QString directory = qEnvironmentVariable("KEPLER_SCREENSHOTS", KEPLER_SCREENSHOTS);
        QDir().mkpath(directory);
        kepler->Capture().save(directory + "/" + name + ".png");
    }

    std::unique_ptr<KeplerProcess> kepler;
};

TEST_F(EndToEnd, StartPictureShowsTheDefaults) {
    const QImage shot = kepler->Capture();
    ASSERT_EQ(shot.size(), QSize(871, 524));
    // The planet's disc at angle 60, 11 pixels across, centred on (374, 41).
    EXPECT_EQ(ColourExtent(shot, kPlanetRed, kDrawingArea), QRect(QPoint(370, 37), QPoint(378, 45)))
        << "the red fill inside its black outline";
    // The Sun on x = 186.5: its rectangle (176, 252)–(198, 273) with the edges excluded.
    EXPECT_EQ(
        ColourExtent(shot, kSunYellow, kDrawingArea), QRect(QPoint(176, 252), QPoint(197, 272)));
    EXPECT_EQ(
        ColourExtent(shot, kOrbitBlue, kDrawingArea), QRect(QPoint(76, 40), QPoint(631, 484)));
    // The three labels fill their rectangles with light gray and hold dark text.
    for (const QRect label :
        { QRect(723, 28, 65, 16), QRect(723, 60, 70, 16), QRect(723, 92, 65, 16) }) {
        EXPECT_GT(CountColour(shot, kLabelGray, label), label.width() * label.height() / 2);
        EXPECT_GT(CountDark(shot, label), 10) << "no text in the label at " << label.x();
    }
    EXPECT_EQ(CountColour(shot, kCompanionNavy, kDrawingArea), 0);
    SaveScreenshot("first_law");
}

TEST_F(EndToEnd, TypingMovesThePlanetAndRefitsTheOrbit) {
    Enter(kAngle, "180");
    EXPECT_TRUE(PlanetReaches({ 630, 262 })) << "at the aphelion on the right";
    Enter(kEccentricity1, "0");
    EXPECT_TRUE(WaitUntil(
        [&] { return Extent(kOrbitBlue) == QRect(QPoint(131, 40), QPoint(575, 484)); }, 3s))
        << "a circle fitted to the height";
}

TEST_F(EndToEnd, SimulationMovesThePlanetAndASecondClickStopsIt) {
    const QPoint start = PlanetCentre();
    kepler->Click(kSimulation);
    EXPECT_TRUE(WaitUntil([&] { return PlanetCentre() != start; }, 3s));
    kepler->Click(kSimulation);
    // The click may be handled a little later on a loaded machine: wait until the planet
    // rests, then make sure it stays where it stopped.
    QPoint last = PlanetCentre();
    ASSERT_TRUE(WaitUntil(
        [&] {
            QThread::msleep(400); // the running planet moves a pixel or more every 10 ms
            const QPoint now = PlanetCentre();
            return std::exchange(last, now) == now;
        },
        5s));
    QThread::msleep(500);
    EXPECT_EQ(PlanetCentre(), last);
}

TEST_F(EndToEnd, ThirdLawViewShowsTheCompanionWithTheNextFrame) {
    kepler->Click(kThirdLaw);
    QThread::msleep(300);
    EXPECT_EQ(Extent(kCompanionNavy), QRect()) << "switching the view draws nothing by itself";
    kepler->Click(kAngle);
    kepler->Key("Up");
    EXPECT_TRUE(WaitUntil([&] { return Extent(kCompanionNavy).width() >= 7; }, 3s));
    SaveScreenshot("third_law");
}

TEST_F(EndToEnd, SecondLawViewShowsBothSectorsAfterARevolution) {
    kepler->Click(kSecondLaw);
    Enter(kAngle, "0");
    kepler->Click(kSimulation);
    const QRect sun(176, 252, 22, 21);
    // Both hatches show and the second has stopped growing: its half second is over. A slow
    // machine draws fewer frames a second, so this can take more than one revolution.
    int lastLime = -1;
    const bool both = WaitUntil(
        [&] {
            const QImage shot = kepler->Capture();
            const int yellowHatch
                = CountColour(shot, kSunYellow, kDrawingArea) - CountColour(shot, kSunYellow, sun);
            const int lime = CountColour(shot, kLime, kDrawingArea);
            const bool complete = yellowHatch > 200 && lime > 200 && lime == lastLime;
            lastLime = lime;
            return complete;
        },
        30s);
    kepler->Click(kSimulation);
    EXPECT_TRUE(both) << "a yellow and a lime hatch";
    SaveScreenshot("second_law");
}

TEST_F(EndToEnd, EccentricityOutOfRangeShowsOneErrorBoxAndTheProgramGoesOn) {
    Enter(kEccentricity1, "150");
    const XSession& x = XSession::Instance();
    ASSERT_TRUE(WaitUntil([&] { return x.WindowsNamed("Keplersche Gesetze").size() == 2; }, 5s));
    QString box;
    for (const QString& window : x.WindowsNamed("Keplersche Gesetze"))
        if (window != kepler->Window())
            box = window;
    const QImage boxShot = x.Capture(box);
    EXPECT_GT(boxShot.width(), 100);
    x.Run("xdotool", { "windowactivate", "--sync", box });
    x.Run("xdotool", { "key", "Return" });
    EXPECT_TRUE(WaitUntil([&] { return x.WindowsNamed("Keplersche Gesetze").size() == 1; }, 5s));
    QThread::msleep(500);
    EXPECT_EQ(x.WindowsNamed("Keplersche Gesetze").size(), 1)
        << "the repaint after closing reopens nothing";

    Enter(kEccentricity1, "0");
    Enter(kAngle, "180");
    EXPECT_TRUE(PlanetReaches({ 575, 262 })) << "the circle's right vertex";
}

TEST_F(EndToEnd, FailingFramesDuringTheAnimationShowASingleBox) {
    kepler->Click(kSimulation);
    Enter(kEccentricity2, "150");
    const XSession& x = XSession::Instance();
    ASSERT_TRUE(WaitUntil([&] { return x.WindowsNamed("Keplersche Gesetze").size() == 2; }, 5s));
    for (int look = 0; look < 10; ++look) {
        QThread::msleep(100);
        EXPECT_EQ(x.WindowsNamed("Keplersche Gesetze").size(), 2);
    }
}

// A desktop scaled to 125 %, 150 % or 200 %: by QT_SCALE_FACTOR, or, where
// KEPLER_DESKTOP_SCALE names it, by the desktop itself (Windows' display scaling, under Wine),
// whose scale then is the only one tried.
class ScaledDesktop : public testing::TestWithParam<double> {
protected:
    void SetUp() override {
        scale = GetParam();
        const QByteArray desktop = qgetenv("KEPLER_DESKTOP_SCALE");
        if (!desktop.isEmpty() && desktop.toDouble() != scale)
            GTEST_SKIP() << "the desktop is at " << desktop.constData();
        if (desktop.isEmpty())
            qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
        kepler = std::make_unique<KeplerProcess>();
        qunsetenv("QT_SCALE_FACTOR");
        ASSERT_TRUE(kepler->Started());
        lineWidth = std::max(1, int(std::lround(scale)));
    }

    // The drawing area of the screenshot: all but the panel on the right.
    QRect Area(const QImage& shot) const {
        return QRect(0, 0, shot.width() - int(std::lround(164 * scale)), shot.height());
    }

    double scale = 1;
    int lineWidth = 1;
    std::unique_ptr<KeplerProcess> kepler;
};

// The frame is drawn at the screen's pixels: lines a whole number of pixels wide all along,
// where the 96-dpi frame stretched would alternate one and two.
TEST_P(ScaledDesktop, ShowsACrispFrameAtTheScreensPixels) {
    const QImage shot = kepler->Capture();
    ASSERT_GT(shot.height(), 524) << "the window is scaled";
    const QRect area = Area(shot);
    const QRect orbit = ColourExtent(shot, kOrbitBlue, area);
    ASSERT_FALSE(orbit.isEmpty());
    // Down columns across the orbit's nearly flat bottom (the planet is at the top), the
    // outline is a line wide, or a pixel more where the curve steps down a row; along rows
    // across the vertical axis, a line wide.
    const int middle = orbit.center().y();
    for (int dx = -60; dx <= 60; dx += 7) {
        const int x = orbit.center().x() + dx;
        const int crossing
            = CountColour(shot, kOrbitBlue, QRect(x, middle, 1, area.height() - middle));
        EXPECT_TRUE(crossing == lineWidth || crossing == lineWidth + 1)
            << "x " << x << ": " << crossing;
    }
    const QColor axisGreen(0, 128, 0);
    // (The axis runs from above the orbit's top to below its bottom; in its lower half nothing
    // else crosses it.)
    for (int y = middle + int(30 * scale); y < orbit.bottom(); y += 13)
        EXPECT_EQ(CountColour(shot, axisGreen, QRect(0, y, area.width(), 1)), lineWidth)
            << "y " << y;
}

// Found from outside: where the window manager gives a size that is no whole number of logical
// pixels, the buffer ends a device row or column before the widget's logical extent, and the
// saved picture had a row the screen did not show.
TEST_P(ScaledDesktop, AnOddWindowSavesThePictureItShows) {
    if (KeplerProcess::UnderLauncher())
        GTEST_SKIP() << "a window's odd size in device pixels is the X window manager's";
    const XSession& x = XSession::Instance();
    x.Run("xdotool", { "windowsize", "--sync", kepler->Window(), "1001", "701" });
    QThread::msleep(300);
    const QImage shot = kepler->Capture();
    kepler->Key("ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return !x.WindowsNamed("Bild speichern").isEmpty(); }, 5s));
    x.Run("xdotool", { "windowactivate", "--sync", x.WindowsNamed("Bild speichern").first() });
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.png");
    kepler->Key("ctrl+a");
    kepler->Type(path);
    kepler->Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(path); }, 5s));
    const QImage saved(path);
    ASSERT_EQ(saved.height(), shot.height()) << "as many rows as the window shows";
    EXPECT_LE(saved.width(), Area(shot).width() + 1);
    int differing = 0;
    for (int y = 0; y < saved.height(); ++y)
        for (int column = 0; column < saved.width(); ++column)
            differing += (saved.pixel(column, y) & 0xffffff) != (shot.pixel(column, y) & 0xffffff);
    EXPECT_EQ(differing, 0) << "what the area showed";
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDesktop, testing::Values(1.25, 1.5, 2.0),
    [](const testing::TestParamInfo<double>& info) {
        return "at_" + std::to_string(int(info.param * 100));
    });

TEST_F(EndToEnd, WindowCarriesTheApplicationIcon) {
    const QString icon
        = XSession::Instance().Run("xprop", { "-id", kepler->Window(), "_NET_WM_ICON" });
    // The small and the large size, which are all that Windows gives a window.
    EXPECT_TRUE(icon.contains("Icon (16 x 16)")) << qPrintable(icon.left(200));
    EXPECT_TRUE(icon.contains("Icon (32 x 32)"));
}

TEST_F(EndToEnd, ClosingTheWindowEndsTheProgram) {
    XSession::Instance().Run("wmctrl", { "-i", "-c", kepler->Window() });
    ASSERT_TRUE(kepler->Process().waitForFinished(5000));
    EXPECT_EQ(kepler->Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kepler->Process().exitCode(), 0);
}

// Started where no display answers (a remote shell, a display that is gone), the program
// says so plainly and ends with status 1, not with Qt's abort and its advice to reinstall.
TEST(NoDisplay, SaysWhichDisplayWasTriedAndExitsWithStatusOne) {
    QProcess kepler;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(name);
    environment.insert("DISPLAY", ":4917"); // no server there
    kepler.setProcessEnvironment(environment);
    kepler.start(KEPLER_EXECUTABLE, {});
    ASSERT_TRUE(kepler.waitForFinished(10000));
    const QString said = QString::fromLocal8Bit(kepler.readAllStandardError());
    EXPECT_EQ(kepler.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(kepler.exitCode(), 1);
    EXPECT_TRUE(
        said.contains(QString::fromUtf8("Keine Anzeige gefunden (versucht: DISPLAY=\":4917\")")))
        << qPrintable(said);
    EXPECT_TRUE(said.contains("No display found (tried DISPLAY=\":4917\")")) << qPrintable(said);
    EXPECT_FALSE(said.contains("Reinstalling"));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new XEnvironment);
    return RUN_ALL_TESTS();
}
