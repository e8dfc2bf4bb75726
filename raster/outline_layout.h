#pragma once

#include "orbit/point.h"
#include "raster/row_ranges.h"

#include <QSize>
#include <span>

// The outline of the closed polygon as the painter draws its edges in one call (the raster
// engine's pixels, line_pixels.h), within an image of `image` pixels. Every edge must fit the
// image (line_fit.h).
RowRanges LayOutOutline(std::span<const TPoint> polygon, QRgb colour, QSize image);
