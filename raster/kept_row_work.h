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
// canvases; a canvas without one lays out every shape anew.
class KeptRowWork {
public:
    enum class Shape { EllipseOutline, Hatch, Outline };
    using Rows = std::shared_ptr<const RowRanges>;

    // The rows of the shape (its kind, its points, its colour, in an image of its size): kept
    // ones, or laid out now and kept. The one drawn longest ago makes room, so that a recording
    // sector's new shapes each tick never push out the orbit drawn every tick.
    Rows Find(Shape shape, std::span<const TPoint> points, QRgb colour, QSize image,
        const std::function<RowRanges()>& layOut);

private:
    static constexpr std::size_t kKept = 8;

    struct Entry {
        Shape shape;
        std::vector<TPoint> points;
        QRgb colour;
        QSize image;
        Rows rows;
    };
    std::vector<Entry> entries_; // the one drawn last at the end
};
