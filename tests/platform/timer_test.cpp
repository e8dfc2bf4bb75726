/*
 * Checks with a signal spy that ticks arrive while the timer is enabled and stop once it is
 * disabled, and that a refused start is reported.
 */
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

TEST(Timer, ARefusedTimerSaysSoAndCountsAsEnabled) {
    // The callback returns false without starting the QTimer it is given, which makes
    // SetEnabled(true) return false.
    TTimer timer(10, [](QTimer&) { return false; });
    QSignalSpy ticks(&timer, &TTimer::Tick);
    EXPECT_FALSE(timer.SetEnabled(true));
    EXPECT_TRUE(timer.Enabled());
    EXPECT_TRUE(timer.SetEnabled(false));
    EXPECT_FALSE(ticks.wait(50));
}

} // namespace
