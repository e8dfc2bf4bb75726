#pragma once

#include "canvas/canvas.h"
#include "raster/display_list.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <functional>

// A frame drawn at a screen's pixels, `ratio` of them to a pixel of the frame, within a region
// of those pixels: the region's pixels are those of the whole frame drawn on its own. Lines,
// polygons and ellipses are coloured by the rules of call_shapes.h, which find each pixel from
// the whole shape; the labels are set by the painter at the screen's resolution, which sets a
// glyph's pixels the same whatever it is clipped to. The region is drawn a band of rows at a
// time, every call in its turn, so that a band's rows are written while they are in the cache.

// Into `pixels` (Format_RGB32, its pixel (0, 0) the frame's): the region is cleared to the
// background and drawn again by the calls that reach into it, and no pixel beyond it changes.
void DrawFrameRegion(
    const DisplayList& frame, QImage& pixels, qreal ratio, const QRegion& region, Rgb background);

// Band by band into a small image of its own, which is handed on: `show` gets the image, whose
// pixel (0, 0) is the frame's at `area`'s top-left corner, and the rectangle of the region it
// holds, one call for each rectangle of each band. So the frame is shown where it is drawn
// without an image of its whole size, which a large screen's would not leave in the cache.
void DrawFrameBands(const DisplayList& frame, qreal ratio, const QRegion& region, Rgb background,
    const std::function<void(const QImage& band, QPoint area, const QRect& rect)>& show);
