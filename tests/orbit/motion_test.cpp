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

TEST(MotionAt, NoneWhereThereIsNoEllipse) {
    for (double e : { -0.2, 1.0, 1.5, std::nan("") })
        EXPECT_FALSE(MotionAt(60, e)) << e;
    EXPECT_FALSE(MotionAt(std::nan(""), 0.5));
}

} // namespace
