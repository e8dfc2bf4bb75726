/*
 * Prepares line ends for stepping: lines along an axis are first pulled to within a pixel of the
 * image, then a line can be tested for lying there.
 */
#include "raster/line_fit.h"

#include "raster/line_pixels.h"

#include <algorithm>
#include <cstdint>

void ClampAxisLine(TPoint& from, TPoint& to, QSize image) {
    if (from == to || (from.x != to.x && from.y != to.y))
        return;
    const auto clamp
        = [](std::int32_t v, int high) { return std::clamp<std::int32_t>(v, -1, high); };
    // In an image 100 wide, (-50, 5) to (200, 5) becomes (-1, 5) to (100, 5).
    from = { clamp(from.x, image.width()), clamp(from.y, image.height()) };
    to = { clamp(to.x, image.width()), clamp(to.y, image.height()) };
    if (from == to)
        from = to = { -1, -1 };
}

bool FitsImage(TPoint from, TPoint to, QSize image) {
    const int width = image.width(), height = image.height();
    const auto within
        = [&](TPoint p) { return p.x >= -1 && p.x <= width && p.y >= -1 && p.y <= height; };
    return std::max(width, height) <= kLineCoordinateLimit && within(from) && within(to);
}
