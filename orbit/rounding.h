#pragma once

#include <cstdint>

// Pixels beyond this distance from the origin lie off every drawable image. Keeping rounded
// coordinates inside it leaves room for the frame's small offsets (±11 pixels) without any
// chance of integer overflow, whatever the user typed.
inline constexpr std::int32_t kPixelLimit = 1 << 30;

// Rounds to the nearest integer, halves to the even neighbour (186.5 → 186, 187.5 → 188),
// saturating at ±kPixelLimit. A NaN is an invalid floating-point operation and throws Failure.
std::int32_t Round(long double value);

// The integer halving of the drawing area's size and of text widths: truncates toward zero.
constexpr std::int32_t Half(std::int32_t value) {
    return value / 2;
}
