/*
 * Checks number texts with a decimal comma, in a form with fixed places and one without trailing
 * zeros, and then the third law's figures for two orbits.
 */
#include "lesson/decimal_comma.h"
#include "lesson/third_law.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalComma, WritesAsGermanDoes) {
    const struct {
        double value;
        int places;
        const char* fixed;
        // Trailing zeros go, and the comma with them when no decimals are left: 1.0 at two places
        // is "1,00" fixed but "1" here.
        const char* upTo;
    } cases[] = {
        { 4.2, 1, "4,2", "4,2" },
        { 0.629961, 2, "0,63", "0,63" },
        { 0.0934, 4, "0,0934", "0,0934" },
        { 1.0, 2, "1,00", "1" },
        { 0.5, 2, "0,50", "0,5" },
        { 17.83, 3, "17,830", "17,83" },
        { 0.999, 2, "1,00", "1" },
        { -0.004, 2, "0,00", "0" },
        { -1.25, 1, "-1,3", "-1,3" },
        { 75.3, 0, "75", "75" },
    };
    // A value that rounds to zero must lose its minus sign: -0.004 at two places gives "0,00" and
    // "0".
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalComma(c.value, c.places), c.fixed) << c.value;
        EXPECT_EQ(DecimalUpTo(c.value, c.places), c.upTo) << c.value;
    }
    EXPECT_EQ(PercentOf(0.1333), "13,3 %");
}

TEST(ThirdLaw, BothOrbitsHaveTheSameRatio) {
    const ThirdLawFigures law = ThirdLaw();
    EXPECT_DOUBLE_EQ(law.inner.period, 0.5);
    EXPECT_DOUBLE_EQ(law.outer.seconds, 3.6);
    EXPECT_DOUBLE_EQ(law.inner.seconds, 1.8);
    EXPECT_NEAR(law.inner.Ratio(), law.outer.Ratio(), 1e-5);
}

} // namespace
