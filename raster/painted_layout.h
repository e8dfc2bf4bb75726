#pragma once

#include "raster/call_bounds.h"
#include "raster/row_ranges.h"

#include <QSize>
#include <functional>

class QPainter;

// The pixels the painter colours as `draw` draws, on an image of `image` pixels, as row ranges
// of `colour` within `bounds` (of the image's pixels). `draw` is given a painter without
// antialiasing, scaled by `ratio`, on a blank image with no pen and no brush; it sets its own.
// The painter's coverage of a pixel depends on the shape, the transform and the image's size
// only, not on what it paints on, so these are the pixels the painter gives the same call on
// the frame's image. Empty where there is no memory for the image.
RowRanges LayOutPainted(QSize image, qreal ratio, const CallBounds& bounds, QRgb colour,
    const std::function<void(QPainter&)>& draw);
