/*
 * Feeds angle steps to MomentsOfStep and checks which moments it reports, summed over whole
 * revolutions and singly at chosen angles.
 */
#include "lesson/step_moments.h"

#include <gtest/gtest.h>

namespace {

// Three revolutions from 0°, as the timer steps them (360° then 0°, which moves nothing).
struct Counted {
    int ticks = 0, outer = 0, inner = 0, started = 0, ended = 0;
};

Counted CountFrom(std::int64_t angle, int steps, double e1) {
    Counted counted;
    for (int step = 0; step < steps; ++step) {
        // Both 0 and 360 are visited, so a revolution takes 361 calls: 360 steps of one degree and
        // the wrap.
        const std::int64_t next = angle + 1 > 360 ? 0 : angle + 1;
        const StepMoments m = MomentsOfStep(angle, next, e1);
        counted.ticks += m.tick;
        counted.outer += m.outerRevolution;
        counted.inner += m.innerRevolutions;
        counted.started += m.sectorStarted;
        counted.ended += m.sectorEnded;
        angle = next;
    }
    return counted;
}

TEST(StepMoments, ThreeRevolutionsHoldSixOfTheCompanionsAndTwoSectorsEach) {
    const Counted c = CountFrom(0, 3 * 361, 0.6);
    // One tick for every ten degrees makes 36 in a revolution; the wrap must not add another.
    EXPECT_EQ(c.ticks, 3 * 36);
    EXPECT_EQ(c.outer, 3);
    EXPECT_EQ(c.inner, 6);
    EXPECT_EQ(c.started, 6);
    EXPECT_EQ(c.ended, 6);
}

TEST(StepMoments, TheSectorsBeginAndEndHalfASecondOfThePlanetsTimeApart) {
    // At 60 % the second sector starts at 212°.
    struct Case {
        std::int64_t to;
        bool started, ended;
    };
    // Each step ends on the angle given. The sectors run from 20° to 70° and from 212° to 262°,
    // and 100° lies between them, where nothing may be reported.
    for (const Case c : { Case { 20, true, false }, Case { 70, false, true },
             Case { 212, true, false }, Case { 262, false, true }, Case { 100, false, false } }) {
        const StepMoments m = MomentsOfStep(c.to - 1, c.to, 0.6);
        EXPECT_EQ(m.sectorStarted, c.started) << c.to;
        EXPECT_EQ(m.sectorEnded, c.ended) << c.to;
    }
}

TEST(StepMoments, OnlyAStepOneDegreeOnIsAMoment) {
    // The wrap, a jump, a step back and standing still. The jump from 19 to 21 passes 20, where a
    // sector starts, and must still report nothing.
    for (const auto& [from, to] : { std::pair { 360, 0 }, std::pair { 19, 21 },
             std::pair { 21, 20 }, std::pair { 10, 10 } }) {
        const StepMoments m = MomentsOfStep(from, to, 0.6);
        EXPECT_FALSE(
            m.tick || m.outerRevolution || m.innerRevolutions || m.sectorStarted || m.sectorEnded)
            << from << " to " << to;
    }
}

} // namespace
