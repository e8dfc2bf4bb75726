#pragma once

#include "canvas/canvas.h"

// The frame's colours, named as the drawing library names them.
namespace palette {
inline constexpr Rgb Black { 0, 0, 0 };
inline constexpr Rgb Red { 255, 0, 0 };
inline constexpr Rgb Green { 0, 128, 0 };
inline constexpr Rgb Lime { 0, 255, 0 };
inline constexpr Rgb Blue { 0, 0, 255 };
inline constexpr Rgb Navy { 0, 0, 128 };
inline constexpr Rgb Yellow { 255, 255, 0 };
inline constexpr Rgb Fuchsia { 255, 0, 255 };
inline constexpr Rgb Gray { 128, 128, 128 };
} // namespace palette
