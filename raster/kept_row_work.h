#pragma once

#include "orbit/point.h"
#include "raster/row_ranges.h"

#include <QSize>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// The row work of the last few shapes drawn, laid out once and kept while frames keep drawing
// them: a frame draws the same orbit tick after tick, and for most of a revolution the same
// sectors. Owned by whoever draws frame after frame (the drawing area), and handed to its
// canvases; a canvas without one lays out every shape anew, or draws it another way.
class KeptRowWork {
public:
    enum class Shape {
        EllipseOutline,
        Hatch,
        Outline,
        // At a scaled screen's pixels: as the painter draws them (painted_layout.h), and as
        // the raster engine steps them (scan_converter.h).
        PaintedEllipseFill,
        PaintedEllipseOutline,
        PolygonFill,
        PolygonOutline,
        Line, // as the engine steps a line at a scaled screen's pixels
    };
    using Rows = std::shared_ptr<const RowRanges>;
    // A shape of its kind, with its points, its colour (of the brush where it is a fill, with
    // its style), in an image of its size, at `ratio` of its pixels to a pixel of the frame.
    struct Key {
        Shape shape;
        std::vector<TPoint> points;
        QRgb colour;
        int style = 0;
        QSize image;
        qreal ratio = 1;

        friend bool operator==(const Key&, const Key&) = default;
    };

    // The rows of the shape: kept ones, or laid out now and kept. The one drawn longest ago
    // makes room, so that a recording sector's new shapes each tick never push out the orbit
    // drawn every tick.
    Rows Find(const Key& key, const std::function<RowRanges()>& layOut);
    // The same for a shape whose layout costs as much as drawing it a few times: it is laid out
    // only when it is drawn again, so that a sector that grows every tick is never laid out for
    // nothing. Null where it is not kept yet; the caller draws it another way.
    Rows FindDrawnAgain(const Key& key, const std::function<RowRanges()>& layOut);

    // The same for a small shape that moves from frame to frame (the planet), kept by its form
    // and its place within a pixel of the image, where the key's points put it: laid out at
    // once, and kept apart from the shapes above, so that its places never push them out.
    Rows FindMoved(const Key& key, const std::function<RowRanges()>& layOut);

private:
    // Of a frame drawn again and again: two axes, an orbit or two, the Sun's fill and outline,
    // and the two sectors' fills, outlines and hatches.
    static constexpr std::size_t kKept = 16;
    // A planet's fill and outline at each of the 16 places within a pixel a screen at 125 %
    // gives it.
    static constexpr std::size_t kMoved = 32;

    struct Entry {
        Key key;
        Rows rows;
    };
    static Rows Find(std::vector<Entry>& entries, std::size_t capacity, const Key& key,
        const std::function<RowRanges()>& layOut);

    std::vector<Entry> entries_; // the one drawn last at the end
    std::vector<Entry> moved_; // the same
    std::vector<Key> drawnOnce_; // shapes asked for once, not laid out: the last asked at the end
};
