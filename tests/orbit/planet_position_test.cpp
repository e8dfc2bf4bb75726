#include "orbit/kepler_solver.h"
#include "orbit/planet_position.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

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

INSTANTIATE_TEST_SUITE_P(Planet, Positions,
    testing::Values(
        PositionCase { "perihelion_of_the_circle", 707, 524, 0, 0, 0, false, { 131, 262 } },
        PositionCase { "defaults_at_sixty", 707, 524, 60, 60, 60, false, { 374, 41 } },
        // Where the iteration's coarse stop alone put it at (88, 245), 7 px off.
        PositionCase { "one_degree_at_98", 707, 524, 98, 60, 1, false, { 95, 241 } },
        PositionCase { "aphelion_of_the_circle", 707, 524, 0, 0, 180, false, { 575, 262 } },
        // At 409.54 on its orbit; the iteration's coarse stop alone gave 409.48, so 409.
        PositionCase { "companion_at_zero", 707, 524, 0, 60, 0, true, { 410, 152 } },
        PositionCase {
            "collapsed_orbit_stays_at_the_centre", 150, 524, 0, 0, 77, false, { 75, 262 } },
        PositionCase { "collapsed_orbit_with_cycling_eccentricity", 150, 524, 150, 150, 68, true,
            { 75, 262 } }),
    [](const auto& info) { return std::string(info.param.name); });

// The root by bisection alone, slow and plainly right, to judge the solver's by.
double BisectedEccentricAnomaly(double M, double e) {
    double low = M - 1, high = M + 1;
    for (int step = 0; step < 200; ++step) {
        const double middle = (low + high) / 2;
        (middle - e * std::sin(middle) < M ? low : high) = middle;
    }
    return (low + high) / 2;
}

// Regression: the coarse stop put the planet up to 23 px from its place near the perihelion
// at e ≥ 90 %, while the description and the sound told the exact one.
TEST(Planet, StandsWithinHalfAPixelOfKeplersEquationsRoot) {
    struct Area {
        std::int32_t W, H;
    };
    for (const Area area : { Area { 707, 524 }, Area { 1770, 1004 } })
        for (const std::int32_t p1 : { 0, 20, 60, 90, 98 })
            for (std::int32_t angle = -40; angle <= 40; ++angle) {
                const OrbitGeometry orbit = FitOrbits(area.W, area.H, p1, 60);
                const double E = BisectedEccentricAnomaly(angle * std::numbers::pi / 180, orbit.e1);
                const TPoint p = MainPlanetPosition(angle, orbit);
                EXPECT_LE(std::fabs(p.x - (orbit.cx - orbit.a1 * std::cos(E))), 0.5)
                    << area.W << " × " << area.H << ", " << p1 << " %, " << angle << "°";
                EXPECT_LE(std::fabs(p.y - (orbit.cy - orbit.b1 * std::sin(E))), 0.5)
                    << area.W << " × " << area.H << ", " << p1 << " %, " << angle << "°";
            }
}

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

// The velocity is the orbit's tangent with the vis-viva speed: (1 + e)/(1 − e) times as fast at
// the perihelion as at the aphelion, a1 per radian on a circle, along the way the planet goes.
TEST(Planet, VelocityIsTheTangentAtTheVisVivaSpeed) {
    for (const std::int32_t percent : { 0, 20, 60, 98 }) {
        const OrbitGeometry orbit = FitOrbits(707, 524, percent, 0);
        const auto speed = [&](std::int32_t angle) {
            const PlanetVelocity v = MainPlanetVelocity(angle, orbit);
            return std::hypot(v.dx, v.dy);
        };
        EXPECT_NEAR(speed(0) / speed(180), (1 + orbit.e1) / (1 - orbit.e1), 1e-9) << percent;
        const double e = orbit.e1;
        EXPECT_NEAR(speed(90) * speed(90),
            orbit.a1 * orbit.a1
                * (2 / (1 - e * std::cos(SolveKepler(std::numbers::pi / 2, e))) - 1),
            1e-6 * orbit.a1 * orbit.a1)
            << percent;
        // A step's chord points where the velocity does.
        const TPoint from = MainPlanetPosition(120, orbit), to = MainPlanetPosition(121, orbit);
        const PlanetVelocity v = MainPlanetVelocity(120, orbit);
        EXPECT_GT(v.dx * (to.x - from.x) + v.dy * (to.y - from.y), 0) << percent;
    }
}

} // namespace
