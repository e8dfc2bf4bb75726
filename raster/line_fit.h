#pragma once

#include "orbit/point.h"

#include <QSize>

// Lines to be stepped here rather than by the painter (line_pixels.h) must lie on the image,
// or within a pixel of it, where the raster engine moves no end by clipping.

// Brings the ends of a line along an axis that lie beyond the image to its edge, which moves
// no pixel of it; a line wholly beyond one edge becomes a point outside the image.
void ClampAxisLine(TPoint& from, TPoint& to, QSize image);

// Whether both ends lie within a pixel of the image, so that the line's pixels are known here.
bool FitsImage(TPoint from, TPoint to, QSize image);
