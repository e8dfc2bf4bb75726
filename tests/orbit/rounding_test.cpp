/*
 * Checks the two ways of reaching whole pixels: Round, which sends ties to the even neighbour, and
 * Half, which drops the fraction.
 */
#include "orbit/failure.h"
#include "orbit/rounding.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct RoundCase {
    long double value;
    std::int32_t expected;
};

class RoundHalfToEven : public testing::TestWithParam<RoundCase> { };

TEST_P(RoundHalfToEven, Rounds) {
    EXPECT_EQ(Round(GetParam().value), GetParam().expected);
}

// 187.5 and 186.5 go to 188 and 186, while 186.51 is no tie and goes up. Huge and infinite values
// stop at the pixel limit.
INSTANTIATE_TEST_SUITE_P(Rounding, RoundHalfToEven,
    testing::Values(RoundCase { 187.5L, 188 }, RoundCase { 186.5L, 186 },
        RoundCase { 186.49L, 186 }, RoundCase { 186.51L, 187 }, RoundCase { -0.5L, 0 },
        RoundCase { -1.5L, -2 }, RoundCase { -2.5L, -2 }, RoundCase { 1e300L, kPixelLimit },
        RoundCase { -1e300L, -kPixelLimit },
        RoundCase { std::numeric_limits<long double>::infinity(), kPixelLimit }));

TEST(Rounding, NaNIsAnInvalidOperation) {
    try {
        Round(std::numeric_limits<long double>::quiet_NaN());
        FAIL() << "no failure raised";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), kInvalidOperation);
    }
}

TEST(Rounding, HalvingTruncatesTowardZero) {
    EXPECT_EQ(Half(707), 353);
    // -3.5 becomes -3; a right shift would give -4.
    EXPECT_EQ(Half(-7), -3);
}

} // namespace
