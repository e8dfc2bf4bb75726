#include "raster/hairline.h"

#include "raster/pixel_grid.h"

#include <algorithm>
#include <cmath>

Hairline::Hairline(QPointF from, QPointF to) {
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    steep_ = std::abs(dy) > std::abs(dx);
    u0_ = steep_ ? from.y() : from.x();
    v0_ = steep_ ? from.x() : from.y();
    du_ = steep_ ? dy : dx;
    dv_ = steep_ ? dx : dy;
    if (dx == 0 && dy == 0)
        return; // no steps
    const double u1 = u0_ + du_;
    if (du_ > 0) {
        steps_ = CentresWithin(u0_, u1);
    } else { // centres in (u1, u0]: the start's pixel drawn, the end's left out
        const PixelRange back = CentresWithin(u1, u0_);
        const bool startOnCentre = std::ceil(u0_ - 0.5) == u0_ - 0.5;
        const bool endOnCentre = std::ceil(u1 - 0.5) == u1 - 0.5;
        steps_ = { back.first + endOnCentre, back.second + startOnCentre };
    }
    whole_ = InWholeNumbers();
}

// Where the line's ends lie on a grid of 1/S of a pixel, S at most 256, as those of an unscaled
// frame (S = 1) and of a screen scaled by a quarter or an eighth do, and the numbers S times
// its own and its steps' are below 2^24, the line in whole numbers. Each step's pixel is then
// the quotient's whole part, and At's the same: At's product is then exact, so a quotient that
// is a whole number it holds exactly, and one that is not lies at least 1/(S·DU) from one, at
// least eight times as far as At's rounding can take it.
std::optional<Hairline::Whole> Hairline::InWholeNumbers() const {
    const double a = u0_ - 0.5;
    const std::optional<std::int64_t> grid = GridOf(
        { a, v0_, du_, dv_, double(steps_.first), double(steps_.second) }, double(1 << 24));
    if (!grid)
        return std::nullopt;
    const double scale = double(*grid), sign = du_ > 0 ? 1 : -1;
    return Whole { *grid, std::int64_t(a * scale), std::int64_t(v0_ * scale),
        std::int64_t(sign * du_ * scale), std::int64_t(sign * dv_ * scale) };
}

// The pixel along v at step k. Multiplied before it is divided, so that a line between two
// pixels' centres, as every line of an unscaled frame is, lands exactly between two pixels
// where it passes between them.
std::int64_t Hairline::At(std::int64_t k) const {
    return FloorWhole(v0_ + ((double(k) + 0.5 - u0_) * dv_) / du_);
}

// Calls put(k, At(k)) for each step k in [first, last), steps of the line's, with the line in
// whole numbers where it has them.
template <class Put>
void Hairline::ForEach(std::int64_t first, std::int64_t last, Put&& put) const {
    if (first >= last)
        return;
    if (!whole_) {
        for (std::int64_t k = first; k < last; ++k)
            put(k, At(k));
        return;
    }
    // A step adds S·DV to the numerator, at most the denominator either way.
    const Whole& w = *whole_;
    const std::int64_t den = w.s * w.du, add = w.s * w.dv;
    const std::int64_t num = w.b * w.du + (first * w.s - w.a) * w.dv;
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
PixelRange Hairline::Reaching(std::int64_t from, std::int64_t to, double low, double high) const {
    std::int64_t first = std::max(steps_.first, from), last = std::min(steps_.second, to);
    if (dv_ != 0 && first < last) {
        const auto step = [&](double v) { return u0_ - 0.5 + (v - v0_) * du_ / dv_; };
        const double a = step(low), b = step(high);
        // A step either side, for the rounding of the two divisions.
        first = std::max(first, FloorWhole(std::min(a, b) - 1));
        last = std::min(last, FloorWhole(std::max(a, b) + 3));
    }
    return { first, last };
}

void Hairline::Draw(QRgb colour, PixelWindow& window) const {
    if (steps_.first >= steps_.second)
        return;
    // Column range by column range, so that each step's pixel is tried against its range alone.
    const std::int64_t top = window.Top(), bottom = window.Bottom();
    for (const auto& columns : window.Columns()) {
        const std::int64_t left = columns.first, right = columns.second;
        if (steep_) {
            const PixelRange k = Reaching(top, bottom, left, right);
            ForEach(k.first, k.second, [&](std::int64_t y, std::int64_t x) {
                if (x >= left && x < right)
                    window.Set(x, y, colour);
            });
        } else {
            const PixelRange k = Reaching(left, right, top, bottom);
            ForEach(k.first, k.second, [&](std::int64_t x, std::int64_t y) {
                if (y >= top && y < bottom)
                    window.Set(x, y, colour);
            });
        }
    }
}
