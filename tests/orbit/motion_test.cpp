#include "orbit/motion.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(MotionAt, PerihelionAndAphelionAreTheExtremes) {
    struct Case {
        double e, perihelionSpeed;
    };
    // The ratio of fastest to slowest is (1 + e)/(1 − e): 4 at 60 %, 9 at 80 %.
    for (const Case c : { Case { 0.0, 1 }, Case { 0.6, 4 }, Case { 0.8, 9 }, Case { 0.98, 99 } }) {
        const PlanetMotion perihelion = *MotionAt(0, c.e), aphelion = *MotionAt(180, c.e);
        EXPECT_NEAR(perihelion.speedRatio, c.perihelionSpeed, 1e-9) << c.e;
        EXPECT_NEAR(perihelion.distanceShare, (1 - c.e) / (1 + c.e), 1e-12) << c.e;
        EXPECT_NEAR(perihelion.towardsAphelion, 0, 1e-12);
        EXPECT_NEAR(aphelion.speedRatio, 1, 1e-9) << c.e;
        EXPECT_NEAR(aphelion.distanceShare, 1, 1e-12) << c.e;
        EXPECT_NEAR(aphelion.towardsAphelion, 1, 1e-12);
    }
}

TEST(MotionAt, SpeedFallsFromPerihelionToAphelionAndIsSymmetric) {
    double last = MotionAt(0, 0.6)->speedRatio;
    for (int degrees = 5; degrees <= 180; degrees += 5) {
        const double speed = MotionAt(degrees, 0.6)->speedRatio;
        EXPECT_LT(speed, last) << degrees;
        EXPECT_NEAR(MotionAt(360 - degrees, 0.6)->speedRatio, speed, 1e-9) << degrees;
        last = speed;
    }
}

// Seen from the Sun, the planet starts on its left and goes round up the screen, over the top,
// out to the right at the aphelion and back along the bottom. On the circle the Sun is the
// centre, so the direction is the angle's own, mirrored.
TEST(MotionAt, TheDirectionFromTheSunGoesRoundUpTheScreenFromTheLeft) {
    struct Case {
        double degrees, e, direction;
    };
    for (const Case c : { Case { 0, 0.6, 180 }, Case { 180, 0.6, 0 }, Case { 90, 0.0, 90 },
             Case { 270, 0.0, 270 }, Case { 45, 0.0, 135 } })
        EXPECT_NEAR(MotionAt(c.degrees, c.e)->directionDegrees, c.direction, 1e-9) << c.degrees;
    // Clockwise on the picture: from 180 down through 0 at the aphelion and on from 360.
    const auto unwrapped = [](int degrees) {
        const double direction = MotionAt(degrees, 0.6)->directionDegrees;
        return degrees > 180 ? direction - 360 : direction;
    };
    for (int degrees = 0; degrees < 360; ++degrees)
        EXPECT_GT(unwrapped(degrees), unwrapped(degrees + 1)) << degrees;
}

TEST(MotionAt, NoneWhereThereIsNoEllipse) {
    for (double e : { -0.2, 1.0, 1.5, std::nan("") })
        EXPECT_FALSE(MotionAt(60, e)) << e;
    EXPECT_FALSE(MotionAt(std::nan(""), 0.5));
}

} // namespace
