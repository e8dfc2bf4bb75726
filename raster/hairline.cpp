#include "raster/hairline.h"

#include "raster/pixel_grid.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The line along its longer axis u, with the other one v, in steps of one pixel along u.
struct Steps {
    double u0, v0, du, dv;
    PixelRange steps; // [first, last + 1) along u

    // The line in whole numbers S times its coordinates (S a power of two): from step k = A/S
    // + ½ on, v = B/S + (k − A/S)·DV/DU, so the pixel at step k is the whole part of
    // (B·DU + (k·S − A)·DV) / (S·DU), with DU > 0.
    struct Whole {
        std::int64_t s, a, b, du, dv;
    };

    // Where the line's ends lie on a grid of 1/S of a pixel, S at most 256, as those of an
    // unscaled frame (S = 1) and of a screen scaled by a quarter or an eighth do, and the
    // numbers S times its own and its steps' are below 2^24, the line in whole numbers. Each
    // step's pixel is then the quotient's whole part, and At's the same: At's product is then
    // exact, so a quotient that is a whole number it holds exactly, and one that is not lies at
    // least 1/(S·DU) from one, at least eight times as far as At's rounding can take it.
    std::optional<Whole> InWholeNumbers() const {
        const double a = u0 - 0.5;
        const std::optional<std::int64_t> grid
            = GridOf({ a, v0, du, dv, double(steps.first), double(steps.second) }, double(1 << 24));
        if (!grid)
            return std::nullopt;
        const double scale = double(*grid), sign = du > 0 ? 1 : -1;
        return Whole { *grid, std::int64_t(a * scale), std::int64_t(v0 * scale),
            std::int64_t(sign * du * scale), std::int64_t(sign * dv * scale) };
    }

    // The pixel along v at step k. Multiplied before it is divided, so that a line between two
    // pixels' centres, as every line of an unscaled frame is, lands exactly between two pixels
    // where it passes between them.
    std::int64_t At(std::int64_t k) const {
        return FloorWhole(v0 + ((double(k) + 0.5 - u0) * dv) / du);
    }

    // Calls put(k, At(k)) for each step k in [first, last), steps of the line's, with the line
    // in whole numbers where it has them.
    template <class Put>
    void ForEach(
        std::int64_t first, std::int64_t last, const std::optional<Whole>& whole, Put&& put) const {
        if (first >= last)
            return;
        if (!whole) {
            for (std::int64_t k = first; k < last; ++k)
                put(k, At(k));
            return;
        }
        // A step adds S·DV to the numerator, at most the denominator either way.
        const std::int64_t den = whole->s * whole->du, add = whole->s * whole->dv;
        const std::int64_t num = whole->b * whole->du + (first * whole->s - whole->a) * whole->dv;
        auto [q, r] = FloorDivide(num, den);
        for (std::int64_t k = first; k < last; ++k) {
            put(k, q);
            r += add;
            if (r >= den)
                ++q, r -= den;
            else if (r < 0)
                --q, r += den;
        }
    }

    // The steps, of those in [from, to), whose pixel along v can lie in [low, high).
    PixelRange Reaching(std::int64_t from, std::int64_t to, double low, double high) const {
        std::int64_t first = std::max(steps.first, from), last = std::min(steps.second, to);
        if (dv != 0 && first < last) {
            const auto step = [&](double v) { return u0 - 0.5 + (v - v0) * du / dv; };
            const double a = step(low), b = step(high);
            // A step either side, for the rounding of the two divisions.
            first = std::max(first, FloorWhole(std::min(a, b) - 1));
            last = std::min(last, FloorWhole(std::max(a, b) + 3));
        }
        return { first, last };
    }
};

} // namespace

void DrawHairline(QPointF from, QPointF to, QRgb colour, PixelWindow& window) {
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    if (dx == 0 && dy == 0)
        return;
    const bool steep = std::abs(dy) > std::abs(dx);
    Steps line { steep ? from.y() : from.x(), steep ? from.x() : from.y(), steep ? dy : dx,
        steep ? dx : dy, {} };
    const double u1 = line.u0 + line.du;
    if (line.du > 0) {
        line.steps = CentresWithin(line.u0, u1);
    } else { // centres in (u1, u0]: the start's pixel drawn, the end's left out
        const PixelRange back = CentresWithin(u1, line.u0);
        const bool startOnCentre = std::ceil(line.u0 - 0.5) == line.u0 - 0.5;
        const bool endOnCentre = std::ceil(u1 - 0.5) == u1 - 0.5;
        line.steps = { back.first + endOnCentre, back.second + startOnCentre };
    }
    const std::optional<Steps::Whole> whole = line.InWholeNumbers();
    if (steep) {
        const PixelRange k
            = line.Reaching(window.Top(), window.Bottom(), window.Left(), window.Right());
        line.ForEach(k.first, k.second, whole,
            [&](std::int64_t y, std::int64_t x) { window.Put(x, y, colour); });
        return;
    }
    for (const auto& [left, right] : window.Columns()) {
        const PixelRange k = line.Reaching(left, right, window.Top(), window.Bottom());
        line.ForEach(k.first, k.second, whole,
            [&](std::int64_t x, std::int64_t y) { window.Put(x, y, colour); });
    }
}
