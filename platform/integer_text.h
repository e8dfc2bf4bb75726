#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads the text of a spin edit as a whole integer: optional leading blanks, at most one sign,
// then decimal digits or a hexadecimal number introduced by "$", "x", "X", "0x" or "0X", and
// nothing after them, within the signed 32-bit range. Anything else gives no value.
std::optional<std::int32_t> ParseInteger(std::string_view text);
