#pragma once

#include "raster/row_ranges.h"

#include <QRect>
#include <QSize>

// The outline of the ellipse in the rectangle (x, y, width, height), as Qt measures one, within
// an image of `image` pixels: by the midpoint rule of the raster engine, which draws one-pixel
// outlines so where every coordinate stays within 16 bits.
bool IsMidpointEllipse(int x, int y, int width, int height);
RowRanges LayOutEllipseOutline(int x, int y, int width, int height, QRgb colour, QSize image);
// The box of every pixel that rule draws for the outline, and the fill between it: a very flat
// ellipse's reaches well past its rectangle.
QRect MidpointEllipseExtent(int x, int y, int width, int height);
