#include "form_fixture.h"
#include "platform/button.h"

#include <QSignalSpy>

namespace {

struct TickCase {
    const char* name;
    const char* typed;
    std::vector<const char*> shownAfterEachTick;
};

class Ticks : public FormTest, public testing::WithParamInterface<TickCase> { };

TEST_P(Ticks, AdvanceTheAngle) {
    form->SpinEdit3->Editor()->setText(GetParam().typed);
    for (const char* expected : GetParam().shownAfterEachTick) {
        form->Timer1Timer();
        EXPECT_EQ(Text(form->SpinEdit3), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Animation, Ticks,
    testing::Values(TickCase { "wraps_after_360", "359", { "360", "0", "1" } },
        TickCase { "typed_beyond_the_maximum", "500", { "0", "1" } },
        TickCase { "typed_negative_is_clamped", "-5", { "0", "1" } },
        TickCase { "empty_reads_as_zero", "", { "1", "2" } },
        TickCase { "invalid_reads_as_zero", "12a", { "1" } },
        // Regression: "value + 1" overflowed 32 bits for the largest typed value.
        TickCase { "largest_typed_value", "2147483647", { "0" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, TickDrawsTheFrameForTheNewAngle) {
    form->Timer1Timer();
    EXPECT_EQ(Shown(), ExpectedFrame(60, 60, 61));
}

TEST_F(FormTest, TwoClicksLeaveTheTimerStopped) {
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(form->Timer1->Enabled());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Button1->text(), "Simulation");
}

TEST_F(FormTest, RunningTimerDrawsEachNewAngleWithinItsTick) {
    std::vector<std::pair<QString, QImage>> afterTicks;
    // Connected after the window's own handler, so it sees what the tick left behind.
    QObject::connect(form->Timer1, &TTimer::Tick, form.get(),
        [&] { afterTicks.emplace_back(Text(form->SpinEdit3), Shown()); });
    form->Button1Click();
    const bool ticked = QTest::qWaitFor([&] { return afterTicks.size() >= 20; }, 5000);
    form->Button1Click();
    ASSERT_TRUE(ticked);
    for (std::size_t i = 1; i < afterTicks.size(); ++i) {
        const int angle = afterTicks[i].first.toInt();
        EXPECT_EQ(angle, afterTicks[i - 1].first.toInt() + 1);
        EXPECT_EQ(afterTicks[i].second, ExpectedFrame(60, 60, angle))
            << "tick " << i << " did not show its angle";
    }
}

class RefusedTimer : public FormTest {
protected:
    void SetUp() override {
        Create([](QTimer&) { return false; });
    }
};

// The refused timer fails the click, then counts as enabled: the next click switches it off
// without a word, and the one after tries again.
TEST_F(RefusedTimer, ThreeClickCycle) {
    form->Button1Click();
    Settle();
    EXPECT_EQ(errorBox.shown, QStringList { QString::fromUtf8("Nicht genügend Timer verfügbar") });
    EXPECT_TRUE(form->Timer1->Enabled());

    form->Button1Click();
    Settle();
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(errorBox.shown.size(), 1);

    form->Button1Click();
    Settle();
    EXPECT_EQ(errorBox.shown.size(), 2);
    EXPECT_EQ(Text(form->SpinEdit3), "60") << "a refused timer never ticks";
}

} // namespace
