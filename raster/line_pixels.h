#pragma once

#include "orbit/point.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

// Which end of a one-pixel line is not drawn.
enum class LeftOut {
    // The end further down, or further right where the line is flatter than 45°, whichever way
    // it runs: as Qt's raster engine draws a line with a flat cap.
    LowerRightEnd,
    // The end point, whichever way the line runs: as the Windows graphics interface draws one.
    EndPoint,
};

// Lines whose ends lie this far from the origin at most can be laid out here; the raster
// engine's fixed-point arithmetic, which this follows, has no room for more.
constexpr std::int32_t kLineCoordinateLimit = 16383;

// What the raster engine carries from one line to the next when one call draws several (a
// polygon's outline): the way the last line ran. A line that runs back the way the last one
// came is drawn with a cap at its first end, which can add the pixel of that end.
struct LineDirection {
    int last = 0;
};

// A one-pixel line as the raster engine steps along it: a pixel for each step u along the
// longer axis, at the other coordinate v, which it carries in 16.16 fixed point.
//
// The pixels are those of Qt's raster engine (checked against Qt 6.4.2, whose
// qcosmeticstroker.cpp this follows: a step along the longer axis per pixel, the other
// coordinate in 16.16 fixed point, started half a step on where it rises), for lines whose
// ends lie within a pixel of the image, where the engine moves no end by clipping. A line
// from a point to itself is that one pixel, or nothing where the end point is left out. Tests
// check this against the painter on random lines and outlines; should a Qt upgrade change its
// rasterizer, they say so.
struct LineSteps {
    bool steep = false; // u is y, v is x
    int first = 0, last = 0; // the steps [first, last)
    std::int64_t v = 0; // at step `first`
    std::int32_t step = 0; // of v for each step of u
    // A pixel besides the steps: the start of a line the engine draws from its end.
    std::optional<TPoint> extra;

    // The pixel of step u.
    TPoint At(int u) const {
        const int pv = static_cast<int>((v + std::int64_t { u - first } * step) >> 16);
        return steep ? TPoint { pv, u } : TPoint { u, pv };
    }
};

// The steps of the line from `from` to `to`. With `before`, the line follows the lines laid
// out with it before, as in one of the raster engine's calls.
inline LineSteps StepsOf(TPoint from, TPoint to, LeftOut leftOut, LineDirection* before = nullptr) {
    LineSteps line;
    if (from == to) {
        if (leftOut == LeftOut::LowerRightEnd)
            line.extra = from;
        return line;
    }
    // The quotient of two 26.6 fixed-point lengths in 16.16, as the engine divides.
    const auto divide = [](std::int64_t a, std::int64_t b) {
        return static_cast<std::int32_t>(a * 64 * 65536 / (b * 64));
    };
    const bool steep = std::abs(to.x - from.x) < std::abs(to.y - from.y);
    // Along the longer axis u, with the other coordinate v.
    const auto along
        = [steep](TPoint p) { return steep ? std::pair(p.y, p.x) : std::pair(p.x, p.y); };
    auto [u1, v1] = along(from);
    auto [u2, v2] = along(to);
    const bool reversed = u1 > u2; // runs up, or left
    if (reversed) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const std::int32_t step = divide(v2 - v1, u2 - u1);
    // The engine's directions: down 1, up 2, right 4, left 8.
    const int direction = steep ? (reversed ? 2 : 1) : (reversed ? 8 : 4);
    const bool backAgain = before != nullptr && (before->last ^ (steep ? 3 : 12)) == direction;
    std::int64_t start = std::int64_t { u1 } * 64, end = std::int64_t { u2 } * 64; // 26.6
    std::int64_t v = std::int64_t { v1 } << 16;
    if (backAgain && !reversed) {
        start -= 32;
        v -= step >> 1;
    } else if (backAgain) {
        end += 32;
    }
    int u = static_cast<int>((start + 32) >> 6);
    const int last = static_cast<int>((end + 32) >> 6); // one past the last step
    v += ((std::int64_t { u } * 64 + (step > 0 ? 32 : 0) - start) * step) >> 6;
    if (before != nullptr && u != last)
        before->last = direction;
    // The Windows interface draws the start and leaves out the end, also where the line runs
    // up or left, so that the engine's first step (the end) is left out and the start drawn.
    if (reversed && leftOut == LeftOut::EndPoint) {
        ++u;
        v += step;
        line.extra = steep ? TPoint { v2, u2 } : TPoint { u2, v2 };
    }
    line.steep = steep;
    line.first = u;
    line.last = std::max(u, last);
    line.v = v;
    line.step = step;
    return line;
}

// Calls take(y, from, to) for every run [from, to) of pixels on row y of the one-pixel line
// from `from` to `to` (StepsOf), within columns [0, width) and rows [0, height).
template <class Take>
void ForEachLineRun(TPoint from, TPoint to, LeftOut leftOut, int width, int height, Take&& take,
    LineDirection* before = nullptr) {
    const auto put = [&](int y, int x0, int x1) {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width);
        if (y >= 0 && y < height && x0 < x1)
            take(y, x0, x1);
    };
    const LineSteps line = StepsOf(from, to, leftOut, before);
    std::int64_t v = line.v;
    int u = line.first;
    if (line.steep) {
        for (; u < line.last; ++u, v += line.step)
            put(u, static_cast<int>(v >> 16), static_cast<int>(v >> 16) + 1);
    } else {
        // Pixels of one row lie side by side: one run for each row.
        while (u < line.last) {
            const int row = static_cast<int>(v >> 16);
            const int first = u;
            while (u < line.last && static_cast<int>(v >> 16) == row) {
                ++u;
                v += line.step;
            }
            put(row, first, u);
        }
    }
    if (line.extra)
        put(line.extra->y, line.extra->x, line.extra->x + 1);
}
