#include "orbit/kepler_solver.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
double Degrees(double d) {
    return d * kPi / 180;
}

TEST(Kepler, ReachesTheRootAtEveryEccentricityAnOrbitCanHave) {
    // Negative and unit eccentricities are typed before a control clamps them; 1 has a flat
    // spot at the perihelion, where Newton's steps alone would stall.
    for (double e : { 0.0, 0.2, 0.6, 0.9, 0.98, 0.999, 1.0, -0.6, -1.0 })
        for (int degrees = -720; degrees <= 720; degrees += 7) {
            const double M = Degrees(degrees);
            const double E = SolveKepler(M, e);
            EXPECT_NEAR(E - e * std::sin(E), M, 1e-12) << "e " << e << ", M " << degrees << "°";
        }
}

TEST(Kepler, ExactPointsStayExact) {
    EXPECT_EQ(SolveKepler(0, 0.98), 0);
    EXPECT_EQ(SolveKepler(Degrees(37), 0), Degrees(37));
    EXPECT_EQ(SolveKepler(kPi, 0.6), kPi);
}

// Regression: the iteration stopped where its steps fell below 0.007, at 0.31 for a root of
// 0.39, and the planet stood 11° off its place as seen from the Sun.
TEST(Kepler, HighEccentricityNearThePerihelionIsTheRoot) {
    EXPECT_NEAR(SolveKepler(Degrees(1), 0.98), 0.3904, 0.0001);
}

// Regression: with |e| > 1 the plain iteration falls into a cycle whose steps never drop to
// the tolerance, so the program hung. It now stops at the bound.
TEST(Kepler, CyclingIterationIsBounded) {
    EXPECT_TRUE(std::isfinite(SolveKepler(Degrees(68), 1.5)));
}

} // namespace
