// A prepared start: the window opens with what the command line sets, as if set by hand.
#include "form_fixture.h"
#include "ui/prepared_start.h"
#include "ui/tool_switches.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

namespace {

TEST_F(FormTest, APreparedStartOpensAsIfSetByHand) {
    const StartRequest request = ReadStartOptions(
        { "--view", "3", "--eccentricity", "80", "--angle=200", "--companion", "30", "--run" },
        "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartOptions>(request));
    OpenPrepared(*form, std::get<StartOptions>(request));
    EXPECT_TRUE(form->RadioButton3->isChecked());
    EXPECT_EQ(Text(form->SpinEdit1), "80");
    EXPECT_EQ(Text(form->SpinEdit3), "200");
    EXPECT_EQ(Text(form->SpinEdit2), "30");
    EXPECT_TRUE(form->Timer1->Enabled()) << "the animation runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text(form->SpinEdit3) != "200"; }));
    form->Button1Click();
    Settle();
    EXPECT_EQ(Shown(), ExpectedFrame(80, 30, Text(form->SpinEdit3).toInt(), View::ThirdLaw));
    EXPECT_FALSE(form->isFullScreen());
}

// --speed 25: a slow motion from the start, its timer stepping every 40 ms; for that start.
TEST_F(FormTest, APreparedStartsSpeedSetsTheSlowMotion) {
    const StartRequest request = ReadStartOptions({ "--speed", "25" }, "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartOptions>(request));
    OpenPrepared(*form, std::get<StartOptions>(request));
    EXPECT_EQ(form->Timer1->IntervalMs(), 40);
}

// --tools and --planet: the tools on and the body's orbit shown from the start, said by the
// menu's checks as by the frame.
TEST_F(FormTest, APreparedStartsToolsAndPlanetAreOn) {
    const StartRequest request
        = ReadStartOptions({ "--tools", "landmarks,table", "--planet", "mars" }, "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartOptions>(request));
    OpenPrepared(*form, std::get<StartOptions>(request));
    EXPECT_EQ(form->Tools().On(), (ToolSet { .landmarks = true, .table = true }));
    EXPECT_TRUE(Item(QStringLiteral("Tabelle zum 3. Gesetz"))->isChecked());
    EXPECT_TRUE(Item(QStringLiteral("Mars"))->isChecked());
    EXPECT_EQ(Text(form->SpinEdit1), "9");
    const std::vector<DrawCall>& calls = form->ShownFrame()->Calls();
    EXPECT_TRUE(std::any_of(
        calls.begin(), calls.end(), [](const DrawCall& call) { return call.text == "Perihel"; }));
}

TEST_F(FormTest, APreparedStartWithNothingSetOpensTheDesignTimeWindow) {
    OpenPrepared(*form, StartOptions {});
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_EQ(Text(form->SpinEdit3), "60");
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->IntervalMs(), TForm1::kTimerIntervalMs);
    EXPECT_EQ(form->Tools().On(), ToolSet {});
    EXPECT_EQ(form->Tools().Orbit(), nullptr);
    EXPECT_EQ(Shown(), ExpectedFrame(60, 60, 60));
}

} // namespace

namespace {

class PreparedScreen : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        if (QGuiApplication::screens().size() < 2)
            GTEST_SKIP() << "one screen (the test runs again on screens/scaled.json)";
    }
};

// A laptop with a projector: the window opens on the screen the launcher names, and full screen
// fills that screen, from the start and by F11.
TEST_F(PreparedScreen, OpensOnTheScreenAskedForAndFillsIt) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        for (const bool fullscreen : { false, true }) {
            Create(); // the next start
            StartOptions options;
            options.fullscreen = fullscreen;
            OpenPrepared(*form, options, screen);
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->screen() == screen; }))
                << qPrintable(screen->name());
            if (fullscreen) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return form->geometry() == screen->geometry(); }))
                    << qPrintable(screen->name());
            } else {
                EXPECT_TRUE(screen->availableGeometry().contains(form->frameGeometry()))
                    << qPrintable(screen->name());
            }
        }
        QTest::keyClick(form.get(), Qt::Key_F11);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isFullScreen(); }));
        QTest::keyClick(form.get(), Qt::Key_F11);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->geometry() == screen->geometry(); }))
            << "F11 fills the screen the window is on, " << qPrintable(screen->name());
    }
}

} // namespace
