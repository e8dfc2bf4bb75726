#pragma once

#include "orbit/point.h"
#include "raster/row_ranges.h"

#include <QSize>
#include <span>

// Every pixel of the hatch whose centre lies inside the polygon by the alternate rule, within
// an image of `image` pixels. Each edge yields its crossings with the rows of pixel centres it
// spans, grouped by row, so the work grows with the polygon's height, not with its height
// times its number of edges.
RowRanges LayOutHatch(std::span<const TPoint> polygon, QRgb colour, QSize image);
