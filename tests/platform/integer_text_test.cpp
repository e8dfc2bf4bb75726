/*
 * Checks ParseInteger, which must read the whole text as one 32-bit integer or give no value at
 * all. An empty result keeps a refused text apart from a valid 0.
 */
#include "platform/integer_text.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class IntegerText : public testing::TestWithParam<TextCase> { };

TEST_P(IntegerText, ReadsAWholeInteger) {
    EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Leading blanks, one sign and a hexadecimal prefix may come before the digits, and the sign
// applies to hexadecimal too: -$10 is -16.
INSTANTIATE_TEST_SUITE_P(Valid, IntegerText,
    testing::Values(TextCase { "60", 60 }, TextCase { "0", 0 }, TextCase { "+7", 7 },
        TextCase { "-5", -5 }, TextCase { "   42", 42 }, TextCase { "007", 7 },
        TextCase { "$1F", 31 }, TextCase { "x10", 16 }, TextCase { "X10", 16 },
        TextCase { "0x62", 98 }, TextCase { "0XfF", 255 }, TextCase { "-$10", -16 },
        TextCase { "2147483647", 2147483647 }, TextCase { "-2147483648", -2147483647 - 1 },
        TextCase { "$7FFFFFFF", 2147483647 }, TextCase { "-0x80000000", -2147483647 - 1 }));

// A blank is refused after the number though allowed before it. $80000000 is 2147483648, one too
// many, and must not wrap round to a negative number.
INSTANTIATE_TEST_SUITE_P(Invalid, IntegerText,
    testing::Values(TextCase { "", std::nullopt }, TextCase { " ", std::nullopt },
        TextCase { "-", std::nullopt }, TextCase { "+", std::nullopt },
        TextCase { "12a", std::nullopt }, TextCase { "1,5", std::nullopt },
        TextCase { "60.", std::nullopt }, TextCase { "1 ", std::nullopt },
        TextCase { "--1", std::nullopt }, TextCase { "+-1", std::nullopt },
        TextCase { "$", std::nullopt }, TextCase { "0x", std::nullopt },
        TextCase { "$G", std::nullopt }, TextCase { "2147483648", std::nullopt },
        TextCase { "-2147483649", std::nullopt }, TextCase { "$80000000", std::nullopt },
        TextCase { "99999999999999999999", std::nullopt }, TextCase { "\xc2\xb0", std::nullopt }));

} // namespace
