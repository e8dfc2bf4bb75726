#pragma once

#include "canvas/canvas.h"
#include "raster/display_list.h"

#include <QImage>
#include <QRegion>

// Draws the frame into `pixels` (Format_RGB32; its pixel (0, 0) the frame's, `ratio` of them to
// a pixel of the frame) within `region`, of its pixels: the region is cleared to the background
// and drawn again by the calls that reach into it, so that its pixels are those of the whole
// frame drawn on its own, and none beyond it changes. Lines, polygons and ellipses are coloured
// by the rules of call_shapes.h, which find each pixel from the whole shape; the labels are set
// by the painter at the screen's resolution, which sets a glyph's pixels the same whatever it
// is clipped to. The region is drawn a band of rows at a time, every call in its turn, so
// that a large frame's rows are written while they are in the cache.
void DrawFrameRegion(
    const DisplayList& frame, QImage& pixels, qreal ratio, const QRegion& region, Rgb background);
