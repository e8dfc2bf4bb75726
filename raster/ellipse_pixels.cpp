#include "raster/ellipse_pixels.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the chord of the ellipse with half axes `half` (along the chord) and `other`, at
// `offset` from its centre across the chord: half·√(other² − offset²)/other. In that order, an
// ellipse whose box has whole or half-pixel corners (every ellipse of an unscaled frame) gets
// an exact square, and a chord that ends exactly on a pixel's edge comes out exactly there, so
// that a tie is a tie; a chord that only comes near an edge stays on its own side of it, as far
// off as the equation's whole numbers put it, where rounding the chord would make it a tie.
double HalfChord(double half, double other, double offset) {
    if (other == 0)
        return half;
    const double across = std::max(0.0, (other - offset) * (other + offset));
    return half * std::sqrt(across) / other;
}

// The offsets from the centre, along the half axis `half`, at which the chord across to the
// other half axis `other` is from `low` to `high` long, each way: an empty range where none.
std::pair<double, double> OffsetsWithChord(double half, double other, double low, double high) {
    if (high < 0 || low > other)
        return { 0, -1 };
    if (other == 0) // every chord is a point
        return { 0, half };
    const auto offset = [&](double chord) {
        const double t = std::clamp(chord / other, 0.0, 1.0);
        return half * std::sqrt(1 - t * t);
    };
    return { offset(high), offset(low) }; // the longer the chord, the nearer the centre
}

// The least and the greatest of an ellipse's measure, (x/a)² + (y/b)² from its centre, over
// the window's box grown by `margin` on every side: the least at the box's point nearest the
// centre along each axis on its own, the greatest at a corner. Where the box lies wholly outside
// the ellipse the least is above 1; where wholly inside, the greatest is below 1.
std::pair<double, double> MeasureOver(
    const DeviceEllipse& e, const PixelWindow& window, double margin) {
    const double left = window.Left() - margin - e.cx, right = window.Right() + margin - e.cx;
    const double top = window.Top() - margin - e.cy, bottom = window.Bottom() + margin - e.cy;
    const auto measure
        = [&](double x, double y) { return (x / e.a) * (x / e.a) + (y / e.b) * (y / e.b); };
    return { measure(std::clamp(0.0, left, right), std::clamp(0.0, top, bottom)),
        measure(std::max(-left, right), std::max(-top, bottom)) };
}

// Whether the outline can pass through the window's box: its pixels lie within a pixel of the
// ellipse, which passes through the box grown by two where the box holds points both inside and
// outside it.
bool OutlineMeets(const DeviceEllipse& e, const PixelWindow& window) {
    if (!(e.a > 0 && e.b > 0))
        return true;
    const auto [least, most] = MeasureOver(e, window, 2);
    return least <= 1 && most >= 1;
}

} // namespace

void DrawEllipseHairline(const DeviceEllipse& e, QRgb colour, PixelWindow& window) {
    if (!OutlineMeets(e, window))
        return;
    // Where the outline turns 45°: from there to the side it is steeper.
    const double diagonal = std::hypot(e.a, e.b);
    const double turnX = diagonal > 0 ? e.a * e.a / diagonal : 0;
    const double turnY = diagonal > 0 ? e.b * e.b / diagonal : 0;

    // The columns the flat part passes through, and the rows the steep part does: so that the
    // two meet where the outline turns, however it lies on the pixels.
    const PixelRange flat { PixelBefore(e.cx - turnX), PixelAt(e.cx + turnX) + 1 };
    // Only the columns where the upper or the lower half can reach the window's rows, a pixel
    // either way for the rounding: a band across a large ellipse meets it in a few.
    const auto reaching = [&](double low, double high) {
        const auto [near, far] = OffsetsWithChord(e.a, e.b, low - 1, high + 1);
        const std::int64_t first = PixelAt(e.cx - far) - 1, last = PixelAt(e.cx - near) + 1;
        const std::int64_t mirrorFirst = PixelAt(e.cx + near) - 1;
        const std::int64_t mirrorLast = PixelAt(e.cx + far) + 1;
        return std::pair(
            PixelRange { first, last + 1 }, PixelRange { mirrorFirst, mirrorLast + 1 });
    };
    const auto upper = reaching(e.cy - window.Bottom(), e.cy - window.Top());
    const auto lower = reaching(window.Top() - e.cy, window.Bottom() - e.cy);
    for (const PixelRange& columns : { upper.first, upper.second, lower.first, lower.second }) {
        for (const auto& [left, right] : window.Columns()) {
            const std::int64_t from
                = std::max({ flat.first, columns.first, std::int64_t { left } });
            const std::int64_t to
                = std::min({ flat.second, columns.second, std::int64_t { right } });
            for (std::int64_t x = from; x < to; ++x) {
                const double d = HalfChord(e.b, e.a, double(x) + 0.5 - e.cx);
                window.Put(x, PixelBefore(e.cy - d), colour);
                window.Put(x, PixelAt(e.cy + d), colour);
            }
        }
    }
    // Likewise only the rows where the left or the right half can reach the window's columns:
    // a band of the damage crosses the steep part in a few pixels, but runs down its rows.
    const PixelRange steep { PixelBefore(e.cy - turnY), PixelAt(e.cy + turnY) + 1 };
    const auto drawRows = [&](double low, double high) {
        const auto [near, far] = OffsetsWithChord(e.b, e.a, low - 1, high + 1);
        const PixelRange above { PixelAt(e.cy - far) - 1, PixelAt(e.cy - near) + 2 };
        const PixelRange below { PixelAt(e.cy + near) - 1, PixelAt(e.cy + far) + 2 };
        for (const PixelRange& rows : { above, below }) {
            const std::int64_t from
                = std::max({ steep.first, rows.first, std::int64_t { window.Top() } });
            const std::int64_t to
                = std::min({ steep.second, rows.second, std::int64_t { window.Bottom() } });
            for (std::int64_t y = from; y < to; ++y) {
                const double d = HalfChord(e.a, e.b, double(y) + 0.5 - e.cy);
                window.Put(PixelBefore(e.cx - d), y, colour);
                window.Put(PixelAt(e.cx + d), y, colour);
            }
        }
    };
    for (const auto& [left, right] : window.Columns()) {
        drawRows(e.cx - right, e.cx - left); // the left half
        drawRows(left - e.cx, right - e.cx); // the right half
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
    // A band of the damage inside the hole, or outside the ring, has none of its pixels.
    if (outer.a > 0 && outer.b > 0 && MeasureOver(outer, window, 0).first > 1)
        return;
    if (hollow && MeasureOver(inner, window, 0).second < 1)
        return;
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
