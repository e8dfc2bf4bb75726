#pragma once

#include "raster/row_ranges.h"

#include <QLineF>
#include <QSize>
#include <vector>

// The pixels of a line more than one pixel wide (a cosmetic pen of `width` pixels, flat caps,
// no antialiasing) from line.p1() to line.p2(), in an image of `image` pixels: as the spans of
// its rows, top to bottom, one for each row.
//
// These are the pixels of Qt's raster engine (QRasterizer::rasterizeLine in qrasterizer.cpp,
// followed step for step with the image as its clip, and checked against Qt 6.4.2 by
// WideLinesAreThePaintersLines). The engine cuts a line at its clip's bounding box before it
// steps along it, so a line the painter draws within a small clip has other pixels than the
// same line drawn whole; these are the whole line's, wherever a part of it is drawn.
std::vector<Span> WideLineSpans(QLineF line, qreal width, QSize image);
