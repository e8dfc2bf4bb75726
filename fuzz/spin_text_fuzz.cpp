// The reading of a spin edit's text, against a second, deliberately plain reading: a regular
// expression for the syntax, then the standard library's conversion and a range check.
#include "platform/integer_text.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>
#include <string>

namespace {

std::optional<std::int32_t> PlainReading(const std::string& text) {
    static const std::regex integer(R"(^ *([+-]?)(?:(\$|0x|0X|x|X)([0-9A-Fa-f]+)|([0-9]+))$)");
    std::smatch match;
    if (!std::regex_match(text, match, integer))
        return std::nullopt;
    const bool hexadecimal = match[2].matched;
    const std::string digits = hexadecimal ? match[3].str() : match[4].str();
    // Beyond 12 significant digits no value fits in 32 bits, in either base.
    const std::size_t significant = digits.find_first_not_of('0');
    if (significant != std::string::npos && digits.size() - significant > 12)
        return std::nullopt;
    long long magnitude = std::strtoll(digits.c_str(), nullptr, hexadecimal ? 16 : 10);
    const long long value = match[1].str() == "-" ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (ParseInteger(text) != PlainReading(text))
        std::abort();
    return 0;
}
