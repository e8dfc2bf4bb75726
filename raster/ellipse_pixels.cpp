#include "raster/ellipse_pixels.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the chord of the ellipse with half axes `half` (along the chord) and `other`, at
// `offset` from its centre across the chord. In whole 2^-20ths of a pixel: an ellipse centred on
// the pixel grid then has its ends at positions a double holds exactly, on both sides, so that
// its two halves' pixels mirror each other where a chord ends just by a pixel's edge.
double HalfChord(double half, double other, double offset) {
    if (other == 0)
        return half;
    const double t = offset / other;
    const double chord = half * std::sqrt(std::max(0.0, 1 - t * t));
    return std::ldexp(std::round(std::ldexp(chord, 20)), -20);
}

} // namespace

void DrawEllipseHairline(const DeviceEllipse& e, QRgb colour, PixelWindow& window) {
    // Where the outline turns 45°: from there to the side it is steeper.
    const double diagonal = std::hypot(e.a, e.b);
    const double turnX = diagonal > 0 ? e.a * e.a / diagonal : 0;
    const double turnY = diagonal > 0 ? e.b * e.b / diagonal : 0;

    // The columns the flat part passes through, and the rows the steep part does: so that the
    // two meet where the outline turns, however it lies on the pixels.
    const PixelRange flat { PixelBefore(e.cx - turnX), PixelAt(e.cx + turnX) + 1 };
    for (const auto& [left, right] : window.Columns()) {
        const std::int64_t from = std::max<std::int64_t>(flat.first, left);
        const std::int64_t to = std::min<std::int64_t>(flat.second, right);
        for (std::int64_t x = from; x < to; ++x) {
            const double d = HalfChord(e.b, e.a, double(x) + 0.5 - e.cx);
            window.Put(x, PixelBefore(e.cy - d), colour);
            window.Put(x, PixelAt(e.cy + d), colour);
        }
    }
    const PixelRange steep { PixelBefore(e.cy - turnY), PixelAt(e.cy + turnY) + 1 };
    const std::int64_t from = std::max<std::int64_t>(steep.first, window.Top());
    const std::int64_t to = std::min<std::int64_t>(steep.second, window.Bottom());
    for (std::int64_t y = from; y < to; ++y) {
        const double d = HalfChord(e.a, e.b, double(y) + 0.5 - e.cy);
        window.Put(PixelBefore(e.cx - d), y, colour);
        window.Put(PixelAt(e.cx + d), y, colour);
    }
}

void FillEllipse(const DeviceEllipse& e, const Paint& paint, PixelWindow& window) {
    const PixelRange rows = CentresWithin(e.cy - e.b, e.cy + e.b);
    const std::int64_t from = std::max<std::int64_t>(rows.first, window.Top());
    const std::int64_t to = std::min<std::int64_t>(rows.second, window.Bottom());
    for (std::int64_t y = from; y < to; ++y) {
        const double d = HalfChord(e.a, e.b, double(y) + 0.5 - e.cy);
        const PixelRange columns = CentresWithin(e.cx - d, e.cx + d);
        window.Fill(y, columns.first, columns.second, paint);
    }
}

void DrawEllipseRing(const DeviceEllipse& e, double width, QRgb colour, PixelWindow& window) {
    const DeviceEllipse outer { e.cx, e.cy, e.a + width / 2, e.b + width / 2 };
    const DeviceEllipse inner { e.cx, e.cy, e.a - width / 2, e.b - width / 2 };
    const bool hollow = inner.a > 0 && inner.b > 0;
    const PixelRange rows = CentresWithin(outer.cy - outer.b, outer.cy + outer.b);
    const PixelRange holeRows
        = hollow ? CentresWithin(inner.cy - inner.b, inner.cy + inner.b) : PixelRange { 0, 0 };
    const Paint paint { colour };
    const std::int64_t from = std::max<std::int64_t>(rows.first, window.Top());
    const std::int64_t to = std::min<std::int64_t>(rows.second, window.Bottom());
    for (std::int64_t y = from; y < to; ++y) {
        const double offset = double(y) + 0.5 - e.cy;
        const double d = HalfChord(outer.a, outer.b, offset);
        const PixelRange all = CentresWithin(e.cx - d, e.cx + d);
        if (y < holeRows.first || y >= holeRows.second) {
            window.Fill(y, all.first, all.second, paint);
            continue;
        }
        const double h = HalfChord(inner.a, inner.b, offset);
        const PixelRange hole = CentresWithin(e.cx - h, e.cx + h);
        if (hole.first >= hole.second) {
            window.Fill(y, all.first, all.second, paint);
            continue;
        }
        window.Fill(y, all.first, std::max(all.first, hole.first), paint);
        window.Fill(y, std::min(all.second, hole.second), all.second, paint);
    }
}
