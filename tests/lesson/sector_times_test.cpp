/*
 * Pins the second sector's start angle, in degrees, at eccentricities 0, 0.6 and 0.98.
 */
#include "lesson/sector_times.h"

#include <gtest/gtest.h>

namespace {

TEST(SectorStartAngle, DependsOnTheEccentricity) {
    EXPECT_EQ(SecondSectorStartAngle(0), 200);
    EXPECT_EQ(SecondSectorStartAngle(0.6), 212);
    EXPECT_EQ(SecondSectorStartAngle(0.98), 220);
}

} // namespace
