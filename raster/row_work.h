#pragma once

#include "orbit/point.h"
#include "raster/line_pixels.h"

#include <QImage>
#include <cstddef>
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
    // A one-pixel line, without the end that `leftOut` names, following the lines before it
    // where `before` is given (line_pixels.h). False, and nothing done, for a slanted line with
    // an end more than a pixel outside the image, whose pixels only the painter knows.
    bool Line(
        TPoint from, TPoint to, QRgb colour, LeftOut leftOut, LineDirection* before = nullptr);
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
    using Piece = std::variant<Fill, RowRanges>;
    struct Span {
        int y, from, to;
    };

    static RowRanges Bucket(const std::vector<Span>& spans, QRgb colour);

    // Rows enough to stay in the cache while every piece is done on them in turn, so that
    // each piece is looked up once a band rather than once a row.
    static constexpr int kBandRows = 16;
    static void ApplyToRows(const Piece& piece, uchar* bits, qsizetype bytesPerLine, Area band);

    QSize size_;
    std::vector<Piece> pieces_;
};
