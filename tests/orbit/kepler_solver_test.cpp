/*
 * Checks the Kepler solver through the angle it returns and the number of steps it takes. The
 * exact step counts pin the stopping rule itself: a finer tolerance would be closer to the true
 * root and still fail here, because callers' pixel positions depend on where the coarse solver
 * stops.
 */
#include "orbit/kepler_solver.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
double Degrees(double d) {
    return d * kPi / 180;
}

struct SolverCase {
    const char* name;
    double M;
    double e;
    int iterations;
};

class SolverIterations : public testing::TestWithParam<SolverCase> { };

TEST_P(SolverIterations, StopsAfterTheKnownNumberOfSteps) {
    const SolverCase& c = GetParam();
    EXPECT_EQ(SolveKeplerCounted(c.M, c.e).iterations, c.iterations);
}

// Close to aphelion with 0.98, each step of the plain iteration overshoots the root and removes
// only about 2 % of the error, which is why 170 and 190 degrees need 133 steps. 179 degrees starts
// nearer the root and needs 46.
INSTANTIATE_TEST_SUITE_P(Kepler, SolverIterations,
    testing::Values(SolverCase { "zero_anomaly_does_not_iterate", 0, 0.6, 0 },
        SolverCase { "sixty_degrees_at_e06", Degrees(60), 0.6, 3 },
        SolverCase { "circle_takes_one_step", Degrees(37), 0, 1 },
        SolverCase { "aphelion_at_e06_takes_one_step", kPi, 0.6, 1 },
        SolverCase { "one_degree_at_e098", Degrees(1), 0.98, 24 },
        SolverCase { "before_aphelion_at_e098_alternates", Degrees(170), 0.98, 133 },
        SolverCase { "past_aphelion_at_e098_alternates", Degrees(190), 0.98, 133 },
        SolverCase { "next_to_aphelion_at_e098", Degrees(179), 0.98, 46 },
        SolverCase { "aphelion_at_e098", Degrees(180), 0.98, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Kepler, ZeroAnomalyIsReturnedUnchanged) {
    EXPECT_EQ(SolveKepler(0, 0.98), 0);
}

TEST(Kepler, CircleReturnsTheMeanAnomaly) {
    EXPECT_EQ(SolveKepler(Degrees(37), 0), Degrees(37));
}

// Exact equality holds because the sine of the double nearest pi is about 1.2e-16, and 0.6 times
// that is too small to change pi when added.
TEST(Kepler, AphelionIsAFixedPoint) {
    EXPECT_EQ(SolveKepler(kPi, 0.6), kPi);
}

TEST(Kepler, HighEccentricityStopsShortOfTheRoot) {
    // The coarse test on successive iterates stops near 0.31; the exact root is about 0.39.
    EXPECT_NEAR(SolveKepler(Degrees(1), 0.98), 0.31, 0.01);
}

TEST(Kepler, AllDegreesAtE098StayWithinTheLimit) {
    int most = 0;
    for (int degrees = 0; degrees <= 360; ++degrees)
        most = std::max(most, SolveKeplerCounted(Degrees(degrees), 0.98).iterations);
    // An exact peak, so a solver that became quicker fails as well as one that became slower.
    EXPECT_EQ(most, 133);
}

// Regression: with |e| > 1 the plain iteration falls into a cycle whose steps never drop to
// the tolerance, so the program hung. It now stops at the bound.
TEST(Kepler, CyclingIterationIsBounded) {
    const KeplerSolution s = SolveKeplerCounted(Degrees(68), 1.5);
    EXPECT_EQ(s.iterations, kMaxKeplerIterations);
    EXPECT_TRUE(std::isfinite(s.E));
}

} // namespace
