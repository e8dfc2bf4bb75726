#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>

// The finest grid the stepping in whole numbers takes: 1/256 of a pixel, which holds every point
// of a frame on a screen scaled by a quarter or an eighth.
inline constexpr int kFinestGridShift = 8;

// The coarsest grid of 1/S of a pixel, S = 2^shift, on which every value lies and each value
// times S is below `limit`: that S, or none where there is no such grid up to the finest.
inline std::optional<std::int64_t> GridOf(std::initializer_list<double> values, double limit) {
    const auto on = [&](int shift, double below) {
        const double scale = double(1 << shift); // scaling by a power of two is exact
        for (const double v : values)
            // Below the limit, a whole number survives the trip through an integer.
            if (!(std::abs(v * scale) < below && v * scale == double(std::int64_t(v * scale))))
                return false;
        return true;
    };
    // Most often a value is off every grid, which the finest one shows at once.
    if (!on(kFinestGridShift, 0x1p62))
        return std::nullopt;
    for (int shift = 0; shift <= kFinestGridShift; ++shift)
        if (on(shift, limit))
            return std::int64_t { 1 } << shift;
    return std::nullopt;
}

// The whole part of num / den, den > 0, rounded down, and the rest, 0 ≤ rest < den.
struct FloorQuotient {
    std::int64_t quotient, rest;
};
inline FloorQuotient FloorDivide(std::int64_t num, std::int64_t den) {
    FloorQuotient q { num / den, num % den };
    if (q.rest < 0)
        --q.quotient, q.rest += den;
    return q;
}
