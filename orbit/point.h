#pragma once

#include <cstdint>

// A pixel of the drawing area: x to the right, y downwards, origin at the top-left corner.
struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};
