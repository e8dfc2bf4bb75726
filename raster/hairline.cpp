#include "raster/hairline.h"

#include <algorithm>
#include <cmath>

namespace {

// The line along its longer axis u, with the other one v, in steps of one pixel along u.
struct Steps {
    double u0, v0, du, dv;
    PixelRange steps; // [first, last + 1) along u

    // The pixel along v at step k. Multiplied before it is divided, so that a line between two
    // pixels' centres, as every line of an unscaled frame is, lands exactly between two pixels
    // where it passes between them.
    std::int64_t At(std::int64_t k) const {
        return FloorWhole(v0 + ((double(k) + 0.5 - u0) * dv) / du);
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
    if (steep) {
        const PixelRange k
            = line.Reaching(window.Top(), window.Bottom(), window.Left(), window.Right());
        for (std::int64_t y = k.first; y < k.second; ++y)
            window.Put(line.At(y), y, colour);
        return;
    }
    for (const auto& [left, right] : window.Columns()) {
        const PixelRange k = line.Reaching(left, right, window.Top(), window.Bottom());
        for (std::int64_t x = k.first; x < k.second; ++x)
            window.Put(x, line.At(x), colour);
    }
}
