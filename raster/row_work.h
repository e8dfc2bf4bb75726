#pragma once

#include "orbit/point.h"
#include "raster/line_pixels.h"

#include <QImage>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <variant>
#include <vector>

// Drawing in which every row of the image can be done on its own: clearing the image, lines,
// hatches and outlined ellipses. It is collected and then done in one pass down
// the image, each band of a few rows taking all its pieces in the order they were asked for,
// so that a large frame's rows are written while they are in the cache rather than once for
// every shape.
class RowWork {
public:
    // Columns [left, right) of rows [top, bottom), clipped to the image.
    struct Area {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    explicit RowWork(QSize imageSize);

    void Clear(QRgb colour);
    // A one-pixel line that leaves out its end point, as the Windows interface draws one.
    // False, and nothing done, for a slanted line with an end more than a pixel outside the
    // image, whose pixels only the painter knows.
    bool Line(TPoint from, TPoint to, QRgb colour);
    // The outline of the closed polygon as the painter draws its edges in one call (the
    // raster engine's pixels, line_pixels.h). False, and nothing done, where an edge is one
    // only the painter knows.
    bool Outline(std::span<const TPoint> polygon, QRgb colour);
    // Every pixel of the hatch whose centre lies inside the polygon by the alternate rule.
    void Hatch(std::span<const TPoint> polygon, QRgb colour);
    // The outline of the ellipse in the rectangle, by the midpoint rule of the raster engine,
    // which draws one-pixel outlines so where every coordinate stays within 16 bits; other
    // and empty rectangles are not row work.
    static bool IsRowWorkEllipse(int x, int y, int width, int height);
    void EllipseOutline(int x, int y, int width, int height, QRgb colour);

    std::size_t Size() const { return pieces_.size(); }

    // Does the pieces from `first` on, within the area, in the image they were collected for.
    void Apply(QImage& image, std::size_t first, Area area) const;
    void Reset() { pieces_.clear(); }

private:
    struct Fill {
        QRgb colour;
    };
    // Per row from `top`, column ranges [from, to): every pixel of them, or with a period of 8
    // those on the hatch's lines.
    struct RowRanges {
        int top;
        std::vector<int> rowStart; // into `ranges`, one more than the rows
        std::vector<int> ranges; // from, to, from, to…
        QRgb colour;
        bool hatched;
    };
    using Kept = std::shared_ptr<const RowRanges>; // laid out for an earlier frame too
    // A line is not laid out row by row: each band steps through the part that can reach it.
    struct Stepped {
        LineSteps line;
        QRgb colour;
    };
    using Piece = std::variant<Fill, RowRanges, Kept, Stepped>;
    struct Span {
        int y, from, to;
    };

    static RowRanges Bucket(std::vector<Span> spans, QRgb colour);
    bool Fits(TPoint& from, TPoint& to) const;
    RowRanges LayOutEllipse(int left, int top, int width, int height, QRgb colour) const;
    RowRanges LayOutHatch(std::span<const TPoint> points, QRgb colour) const;
    enum class Shape { EllipseOutline, Hatch, Outline };
    void AddKept(Shape shape, std::span<const TPoint> points, QRgb colour,
        const std::function<RowRanges()>& layOut);

    // Puts the items (each with a row y) in the order of their rows in one counting pass,
    // keeping their order within a row, and returns where each of the rows [top, top + count)
    // starts among them, with one more entry for the end.
    template <class Item>
    static std::vector<int> SortIntoRows(std::vector<Item>& items, int top, int count) {
        std::vector<int> start(static_cast<std::size_t>(count) + 1, 0);
        for (const Item& item : items)
            ++start[static_cast<std::size_t>(item.y - top + 1)];
        for (std::size_t row = 1; row < start.size(); ++row)
            start[row] += start[row - 1];
        std::vector<Item> sorted(items.size());
        std::vector<int> filled(start.begin(), start.end() - 1);
        for (const Item& item : items)
            sorted[static_cast<std::size_t>(filled[static_cast<std::size_t>(item.y - top)]++)]
                = item;
        items = std::move(sorted);
        return start;
    }

    // Rows enough to stay in the cache while every piece is done on them in turn, so that
    // each piece is looked up once a band rather than once a row.
    static constexpr int kBandRows = 16;
    static void ApplyToRows(const Piece& piece, uchar* bits, qsizetype bytesPerLine, Area band);
    static void ApplyLine(
        const LineSteps& line, QRgb colour, uchar* bits, qsizetype bytesPerLine, Area band);

    QSize size_;
    std::vector<Piece> pieces_;
};
