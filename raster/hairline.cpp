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

// Sets the pixel of each step in [steps.first, steps.second) that lies in [across.first,
// across.second) along v, with the line in whole numbers where it has them: there a step moves
// the pixel's place in the image one along u and, where the remainder passes the denominator,
// one along v, so that a step costs a few additions.
void Hairline::Walk(PixelRange steps, PixelRange across, QRgb colour, PixelWindow& window) const {
    const auto offset = [&](std::int64_t u, std::int64_t v) {
        return steep_ ? window.Offset(v, u) : window.Offset(u, v);
    };
    const auto within = [&](std::int64_t v) {
        return std::uint64_t(v - across.first) < std::uint64_t(across.second - across.first);
    };
    if (!whole_) {
        for (std::int64_t k = steps.first; k < steps.second; ++k)
            if (const std::int64_t v = At(k); within(v))
                window.SetAt(offset(k, v), colour);
        return;
    }
    // A step adds S·DV to the numerator, at most the denominator either way.
    const Whole& w = *whole_;
    const std::int64_t den = w.s * w.du, add = w.s * w.dv;
    const auto start = FloorDivide(w.b * w.du + (steps.first * w.s - w.a) * w.dv, den);
    std::int64_t v = start.quotient, r = start.rest;
    const std::ptrdiff_t alongU = steep_ ? window.Stride() : 1;
    const std::ptrdiff_t alongV = steep_ ? 1 : window.Stride();
    std::ptrdiff_t at = offset(steps.first, v);
    for (std::int64_t k = steps.first; k < steps.second; ++k) {
        if (within(v))
            window.SetAt(at, colour);
        at += alongU;
        r += add;
        if (r >= den) {
            ++v, r -= den, at += alongV;
        } else if (r < 0) {
            --v, r += den, at -= alongV;
        }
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
        if (steep_)
            Walk(Reaching(top, bottom, left, right), { left, right }, colour, window);
        else
            Walk(Reaching(left, right, top, bottom), { top, bottom }, colour, window);
    }
}
