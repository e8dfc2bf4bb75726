#include "raster/call_bounds.h"

#include "raster/device_pixels.h"
#include "raster/frame_text.h"

#include <algorithm>
#include <cmath>

CallBounds PointsBounds(std::span<const TPoint> points, int slack) {
    if (points.empty())
        return {};
    CallBounds box { points[0].x, points[0].y, points[0].x, points[0].y };
    for (const TPoint p : points) {
        box.left = std::min<std::int64_t>(box.left, p.x);
        box.top = std::min<std::int64_t>(box.top, p.y);
        box.right = std::max<std::int64_t>(box.right, p.x);
        box.bottom = std::max<std::int64_t>(box.bottom, p.y);
    }
    // The box holds its right and bottom pixels.
    return { box.left - slack, box.top - slack, box.right + 1 + slack, box.bottom + 1 + slack };
}

CallBounds TextBounds(std::int64_t x, std::int64_t y, std::string_view text) {
    const QRect extent = frame_text::Extent(text);
    return { x + extent.left(), y + extent.top(), x + extent.right() + 1, y + extent.bottom() + 1 };
}

CallBounds BoundsOf(const DrawCall& call) {
    if (call.kind == DrawCall::Kind::Text)
        return TextBounds(call.points[0].x, call.points[0].y, call.text);
    return PointsBounds(call.points, kLineSlack);
}

int ScaledReach(qreal ratio) {
    return 2 * ScaledLineWidth(ratio) + 1;
}

CallBounds CallBounds::AtRatio(qreal ratio) const {
    if (ratio == 1)
        return *this;
    const std::int64_t reach = ScaledReach(ratio);
    const auto down = [&](std::int64_t v) { return std::int64_t(std::floor(double(v) * ratio)); };
    const auto up = [&](std::int64_t v) { return std::int64_t(std::ceil(double(v) * ratio)); };
    return { down(left) - reach, down(top) - reach, up(right) + reach, up(bottom) + reach };
}

bool CallBounds::Meets(const QRegion& region) const {
    const QRect around = region.boundingRect();
    const auto clamp = [](std::int64_t v, int low, int high) {
        return int(std::clamp<std::int64_t>(v, low, high));
    };
    const int l = clamp(left, around.left(), around.right() + 1);
    const int r = clamp(right, around.left(), around.right() + 1);
    const int t = clamp(top, around.top(), around.bottom() + 1);
    const int b = clamp(bottom, around.top(), around.bottom() + 1);
    return l < r && t < b && region.intersects(QRect(l, t, r - l, b - t));
}
