#pragma once

#include "raster/display_list.h"

#include <QRegion>
#include <QSize>
#include <cstdint>
#include <span>

// Where two frames differ, found from their calls rather than their pixels: the calls of one
// list that the other lacks colour the only pixels that can differ, so those pixels are what a
// tick has to draw and show. Thin shapes are covered by rectangles a few pixels across along
// them, so that the damage of a diagonal line is a strip, not its bounding box.

// The pixels that may differ between the frames of `size` the two lists draw: at one pixel per
// pixel, those of the frame; on a screen of `ratio` device pixels to a pixel, those of the
// image it is drawn into there (frame_drawing.h), which is where the damage is found too, so
// that a thin line's strip stays as thin as it is there.
QRegion Damage(const DisplayList& before, const DisplayList& now, QSize size, qreal ratio = 1);
// The same for frames of those calls alone.
QRegion Damage(
    std::span<const DrawCall> before, std::span<const DrawCall> now, QSize size, qreal ratio = 1);

// The frame's pixels (within its `size`) that cover the device pixels of the region on a screen
// of `ratio` device pixels to a pixel, as Qt maps a paint's region there: what to paint anew to
// show them.
QRegion LogicalCover(const QRegion& device, qreal ratio, QSize size);

// The device pixels of a screen of `ratio` device pixels to a pixel that the region's pixels
// cover, however Qt's painter rounds their edges there: what to draw to paint the region.
QRegion DeviceCover(const QRegion& logical, qreal ratio);

// A few rectangles that cover the region, for the window system to show it by: where two
// rectangles are near, the one around both, while the pixels it holds beyond the region's are
// at most `joinedPixels` for each joined, which cost less than a rectangle more costs to ask for
// and show. Counted on X (bench/count-ticks): where the buffer keeps the frame and only the
// damage is drawn, those pixels are only copied, and of 4,096, 8,192, 16,384, 32,768 and 65,536
// a tick costs least with 8,192 or 16,384 of the frame's pixels, the second in fewer requests
// (at 125 % of 3840 × 2160 pixels, 17 a tick where 8,192 took 22). On a scaled screen they are
// as many device pixels as those cover, so that it is shown in as few requests as an unscaled
// one (at 200 % of 3840 × 2160 pixels, 12 a tick where 16,384 device pixels took 19, for 2 %
// more instructions). Where each pixel shown is drawn too, 2,048 device pixels.
inline constexpr std::int64_t kCopiedPixels = 16384;
inline constexpr std::int64_t kDrawnPixels = 2048;
QRegion FewRectangles(const QRegion& region, std::int64_t joinedPixels);
