#pragma once

#include "canvas/canvas.h"
#include "raster/display_list.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

// A frame drawn at a screen's pixels, `ratio` of them to a pixel of the frame, within a region
// of those pixels: the region's pixels are those of the whole frame drawn on its own. Lines,
// polygons and ellipses are coloured by the rules of call_shapes.h, which find each pixel from
// the whole shape; the labels are set by the painter at the screen's resolution, which sets a
// glyph's pixels the same whatever it is clipped to. The region is drawn a band of rows at a
// time, every call in its turn, so that a band's rows are written while they are in the cache.

// The calls of a frame made ready to draw at a screen's pixels, kept from one drawing to the
// next: a tick changes a few calls, and a sector's outline of a hundred edges, made again at
// each of its paints, cost more than drawing what changed.
class FrameShapes {
public:
    FrameShapes();
    ~FrameShapes();
    FrameShapes(FrameShapes&&) noexcept;
    FrameShapes& operator=(FrameShapes&&) noexcept;

    // The shapes were made for `last`'s calls; those of its calls that `next` makes as well are
    // kept for `next`'s, the others dropped.
    void Follow(const DisplayList& last, const DisplayList& next);

private:
    friend class PreparedFrame;
    struct Shape;
    qreal ratio_ = 0; // the one they are made for
    std::vector<std::unique_ptr<Shape>> shapes_; // by the calls' order in the frame, or none
};

// Into `pixels` (Format_RGB32, its pixel (0, 0) the frame's): the region is cleared to the
// background and drawn again by the calls that reach into it, and no pixel beyond it changes.
// With `shapes`, those made for the frame's calls before are taken from there, and those made
// now kept there: shapes made for this frame, or for the frame before it and then followed
// (FrameShapes::Follow), or new ones.
void DrawFrameRegion(const DisplayList& frame, QImage& pixels, qreal ratio, const QRegion& region,
    Rgb background, FrameShapes* shapes = nullptr);

// Band by band into a small image of its own, which is handed on: `show` gets the image, whose
// pixel (0, 0) is the frame's at `area`'s top-left corner, and the rectangle of the region it
// holds, one call for each rectangle of each band. So the frame is shown where it is drawn
// without an image of its whole size, which a large screen's would not leave in the cache.
void DrawFrameBands(const DisplayList& frame, qreal ratio, const QRegion& region, Rgb background,
    const std::function<void(const QImage& band, QPoint area, const QRect& rect)>& show);
