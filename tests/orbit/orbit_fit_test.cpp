/*
 * Checks how FitOrbits sizes two orbits for a drawing area and two typed eccentricities in
 * percent, and which failure it raises when no orbit fits. The worked cases compare every quantity
 * of the geometry, and the failing ones compare the message. Together they fix the order of the
 * arithmetic, since a collapsed orbit gives zeros, an invalid operation or a division by zero
 * depending on which step meets it first.
 */
#include "orbit/failure.h"
#include "orbit/orbit_fit.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* name;
    std::int32_t W, H, p1, p2;
    double a1, b1, c1, a2, b2, c2;
    std::int32_t cx, cy;
};

class FitExamples : public testing::TestWithParam<FitCase> { };

TEST_P(FitExamples, GivesTheWorkedQuantities) {
    const FitCase& c = GetParam();
    const OrbitGeometry g = FitOrbits(c.W, c.H, c.p1, c.p2);
    // The expected values are written to two decimals, so they are compared to 0.01; the centre is
    // a whole pixel and must match exactly.
    constexpr double tolerance = 0.01;
    EXPECT_NEAR(g.a1, c.a1, tolerance);
    EXPECT_NEAR(g.b1, c.b1, tolerance);
    EXPECT_NEAR(g.c1, c.c1, tolerance);
    EXPECT_NEAR(g.a2, c.a2, tolerance);
    EXPECT_NEAR(g.b2, c.b2, tolerance);
    EXPECT_NEAR(g.c2, c.c2, tolerance);
    EXPECT_EQ(g.cx, c.cx);
    EXPECT_EQ(g.cy, c.cy);
}

// The defaults worked through: (707 - 150) / 2 = 278.5 wide would be 278.5 × 0.8 = 222.8 high,
// more than (524 - 80) / 2 = 222. The height therefore decides, and the width becomes 222 / 0.8 =
// 277.5. An area 100 wide gives (100 - 150) / 2 = -25, which is kept negative and not raised to
// zero.
INSTANTIATE_TEST_SUITE_P(Fit, FitExamples,
    testing::Values(
        // A circle 278.5 wide would be taller than 222, so it is fitted to the height.
        FitCase {
            "circle_fitted_to_height", 707, 524, 0, 0, 222, 222, 0, 139.85, 139.85, 0, 353, 262 },
        FitCase { "defaults_fitted_to_height", 707, 524, 60, 60, 277.5, 222, 166.5, 174.82, 139.85,
            104.89, 353, 262 },
        FitCase { "flat_orbit_keeps_its_width", 707, 524, 98, 0, 278.5, 55.42, 272.93, 175.45,
            175.45, 0, 353, 262 },
        FitCase { "companion_circle_around_the_sun", 707, 524, 60, 0, 277.5, 222, 166.5, 174.82,
            174.82, 0, 353, 262 },
        FitCase { "typed_100_collapses_to_the_axis", 707, 524, 100, 60, 278.5, 0, 278.5, 175.45,
            140.36, 105.27, 353, 262 },
        FitCase { "narrower_than_the_margin_goes_negative", 100, 524, 60, 0, -25, 20, -15, -15.75,
            15.75, 0, 50, 262 },
        FitCase { "width_of_the_margin_collapses_to_a_point", 150, 524, 60, 60, 0, 0, 0, 0, 0, 0,
            75, 262 },
        FitCase { "zero_axis_takes_any_typed_eccentricity", 150, 100, 150, -2000, 0, 0, 0, 0, 0, 0,
            75, 50 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fit, TheSunOfTheDefaultsLiesExactlyOnAHalf) {
    // 353 - 166.5 = 186.5 has an exact binary form, so equality is asked for; a tiny error here
    // would tip the later rounding to another pixel.
    EXPECT_EQ(FitOrbits(707, 524, 60, 60).SunX(), 186.5L);
}

TEST(Fit, NegativeEccentricityPutsTheSunRightOfTheCentre) {
    const OrbitGeometry g = FitOrbits(707, 524, -60, 0);
    EXPECT_GT(g.SunX(), g.cx);
}

struct FailingCase {
    const char* name;
    std::int32_t W, H, p1, p2;
    const char* message;
};

class FitFailures : public testing::TestWithParam<FailingCase> { };

TEST_P(FitFailures, RaiseTheNamedFailure) {
    const FailingCase& c = GetParam();
    try {
        FitOrbits(c.W, c.H, c.p1, c.p2);
        // Reached only when FitOrbits returns normally; an exception of another type is not caught
        // here and fails the test too.
        FAIL() << "no failure raised";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), c.message);
    }
}

// An eccentricity beyond ±100 % asks for the root of a negative number, as 1 - 1.5² = -1.25.
// Exactly ±100 % gives a height of 0, which fits an area 524 high but exceeds (70 - 80) / 2 = -5,
// so the height fit then divides by zero.
INSTANTIATE_TEST_SUITE_P(Fit, FitFailures,
    testing::Values(FailingCase { "main_typed_150", 707, 524, 150, 60, kInvalidOperation },
        FailingCase { "main_typed_minus_150", 707, 524, -150, 60, kInvalidOperation },
        FailingCase { "companion_typed_150", 707, 524, 60, 150, kInvalidOperation },
        FailingCase { "largest_typed_value", 707, 524, 2147483647, 60, kInvalidOperation },
        FailingCase { "smallest_typed_value", 707, 524, 60, -2147483647 - 1, kInvalidOperation },
        FailingCase { "height_fit_of_a_collapsed_orbit", 150, 79, 150, 0, kInvalidOperation },
        FailingCase { "typed_100_in_a_low_area", 707, 70, 100, 0, kDivisionByZero },
        FailingCase { "typed_minus_100_in_a_low_area", 707, 0, -100, 0, kDivisionByZero }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
