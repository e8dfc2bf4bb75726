#pragma once

#include "raster/row_ranges.h"

#include <QPolygonF>
#include <QSize>
#include <optional>
#include <span>
#include <vector>

// The pixels the raster engine fills for the closed contours (in the image's pixels, each
// closed by its first point) by the fill rule, without antialiasing, on rows [top, bottom) of an
// image of `image` pixels: as spans, row by row. These are the pixels of Qt's scan converter
// (QScanConverter in qrasterizer.cpp, after QOutlineMapper has put the points on its 26.6
// grid), followed step for step and checked against Qt 6.4.2 by ScanConverter tests. The
// engine steps each edge along rows from where it enters the clip, which gives the same pixels
// on every row whatever the clip, so a band of rows costs what its rows take.
//
// None for contours beyond the engine's coordinate range, which it would cut first.
std::optional<std::vector<Span>> ScanConvert(
    std::span<const QPolygonF> contours, Qt::FillRule rule, QSize image, int top, int bottom);

// Whether the polygon, and all within `margin` pixels of it, lies within that range.
bool WithinScanRange(const QPolygonF& polygon, qreal margin);
