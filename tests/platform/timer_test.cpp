#include "orbit/failure.h"
#include "platform/timer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(Timer, TicksWhileEnabled) {
    TTimer timer(10);
    QSignalSpy ticks(&timer, &TTimer::Tick);
    timer.SetEnabled(true);
    EXPECT_TRUE(ticks.wait(1000));
    timer.SetEnabled(false);
    ticks.clear();
    EXPECT_FALSE(ticks.wait(50));
}

TEST(Timer, ARefusedTimerFailsAndCountsAsEnabled) {
    TTimer timer(10, [](QTimer&) { return false; });
    QSignalSpy ticks(&timer, &TTimer::Tick);
    try {
        timer.SetEnabled(true);
        FAIL() << "no failure raised";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), kNoTimer);
    }
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(ticks.wait(50));
}

} // namespace
