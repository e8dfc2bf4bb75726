/*
 * Checks the pixel positions of both planets from end to end: FitOrbits makes the geometry, and
 * the position functions turn an angle in degrees into a point on it. The expected points
 * therefore depend on the fit, the coarse solver and the rounding at once, and a change in one of
 * them can move them.
 */
#include "orbit/planet_position.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct PositionCase {
    const char* name;
    std::int32_t W, H, p1, p2, angle;
    bool companion;
    TPoint expected;
};

class Positions : public testing::TestWithParam<PositionCase> { };

TEST_P(Positions, MatchTheWorkedExamples) {
    const PositionCase& c = GetParam();
    const OrbitGeometry orbit = FitOrbits(c.W, c.H, c.p1, c.p2);
    const TPoint p = c.companion ? CompanionPlanetPosition(c.angle, orbit)
                                 : MainPlanetPosition(c.angle, orbit);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
}

// On the circle, angle 0 lies left of the centre, 353 - 222 = 131, and 180 lies right of it, 353 +
// 222 = 575. An orbit collapsed to size 0 multiplies whatever angle the solver stops at by zero,
// so even a cycling eccentricity gives the centre, provided that angle is finite.
INSTANTIATE_TEST_SUITE_P(Planet, Positions,
    testing::Values(
        PositionCase { "perihelion_of_the_circle", 707, 524, 0, 0, 0, false, { 131, 262 } },
        PositionCase { "defaults_at_sixty", 707, 524, 60, 60, 60, false, { 374, 41 } },
        // The coarse solver stops after 24 steps; the exact root would give (95, 241).
        PositionCase { "one_degree_at_98", 707, 524, 98, 60, 1, false, { 88, 245 } },
        PositionCase { "aphelion_of_the_circle", 707, 524, 0, 0, 180, false, { 575, 262 } },
        PositionCase { "companion_at_zero", 707, 524, 0, 60, 0, true, { 409, 152 } },
        PositionCase {
            "collapsed_orbit_stays_at_the_centre", 150, 524, 0, 0, 77, false, { 75, 262 } },
        PositionCase { "collapsed_orbit_with_cycling_eccentricity", 150, 524, 150, 150, 68, true,
            { 75, 262 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Planet, FirstStepMovesUpTheScreen) {
    const OrbitGeometry orbit = FitOrbits(707, 524, 60, 60);
    // Screen y grows downwards, so a smaller y is higher up.
    EXPECT_LT(MainPlanetPosition(1, orbit).y, orbit.cy);
}

// Regression: the companion's 2 × angle overflowed 32 bits for typed angles beyond ±2^30.
TEST(Planet, ExtremeTypedAnglesStayOnTheOrbit) {
    const OrbitGeometry orbit = FitOrbits(707, 524, 60, 60);
    for (const std::int32_t angle :
        { std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min() }) {
        for (const TPoint p :
            { MainPlanetPosition(angle, orbit), CompanionPlanetPosition(angle, orbit) }) {
            // The limits are the edges of the 707 × 524 area the orbit was fitted to.
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 707);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 524);
        }
    }
}

} // namespace
