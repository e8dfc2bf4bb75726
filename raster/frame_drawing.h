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

// What is kept from one drawing of a screen's frames to the next, for a frame drawn over the one
// before, where it changed, to cost what changed:
// - the calls made ready to draw at the screen's pixels (a sector's outline of a hundred edges,
//   made again at each paint, cost more than drawing what changed);
// - the frame's first calls, up to the first a tick changes, drawn whole into an image of their
//   own: a tick changes the line from the Sun and the calls after it, so where it changed, the
//   frame is those pixels with the later calls drawn over, and the axes, the sectors and the
//   orbit beneath are drawn again only where they change themselves.
class FrameCache {
public:
    FrameCache();
    ~FrameCache();
    FrameCache(FrameCache&&) noexcept;
    FrameCache& operator=(FrameCache&&) noexcept;

    // What was kept for `last` is kept for `next`, which follows it on a screen of `ratio`
    // device pixels to a pixel, where it holds, and the rest dropped; frames of `size` logical
    // pixels, on `background`. The first calls' image is kept from the second frame of a size
    // and ratio on, and none where there is no memory for it: it only saves drawing.
    void Follow(const DisplayList& last, const DisplayList& next, QSize size, qreal ratio,
        Rgb background) noexcept;

private:
    friend class PreparedFrame;
    struct Shape;
    struct Base;
    void FollowShapes(const DisplayList& last, const DisplayList& next);
    void FollowBase(
        const DisplayList& last, const DisplayList& next, QSize size, qreal ratio, Rgb background);

    qreal ratio_ = 0; // the one the shapes are made for
    std::vector<std::unique_ptr<Shape>> shapes_; // by the calls' order in the frame, or none
    std::unique_ptr<Base> base_;
};

// Into `pixels` (Format_RGB32, its pixel (0, 0) the frame's): the region is cleared to the
// background and drawn again by the calls that reach into it, and no pixel beyond it changes.
// With `cache`, what it keeps for this frame (made for it, or for the frames before it and
// followed to it) is drawn from, and what is made now kept there.
void DrawFrameRegion(const DisplayList& frame, QImage& pixels, qreal ratio, const QRegion& region,
    Rgb background, FrameCache* cache = nullptr);

// Band by band into a small image of its own, which is handed on: `show` gets the image, whose
// pixel (0, 0) is the frame's at `area`'s top-left corner, and the rectangle of the region it
// holds, one call for each rectangle of each band. So the frame is shown where it is drawn
// without an image of its whole size, which a large screen's would not leave in the cache.
void DrawFrameBands(const DisplayList& frame, qreal ratio, const QRegion& region, Rgb background,
    const std::function<void(const QImage& band, QPoint area, const QRect& rect)>& show,
    FrameCache* cache = nullptr);
