#pragma once

#include "orbit/point.h"
#include "raster/kept_row_work.h"
#include "raster/line_pixels.h"
#include "raster/row_ranges.h"

#include <QImage>
#include <span>
#include <variant>
#include <vector>

// Drawing in which every row of the image can be done on its own: clearing the image, lines,
// hatches with their outlines, and outlined ellipses. It is held back and then done in one pass
// down the image, each band of a few rows taking all its pieces in the order they were asked
// for, so that a large frame's rows are written while they are in the cache rather than once
// for every shape.
class RowWork {
public:
    // Columns [left, right) of rows [top, bottom).
    struct Area {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // For an image of `imageSize`; shapes drawn before are looked up in `kept`, where given.
    explicit RowWork(QSize imageSize, KeptRowWork* kept = nullptr);

    void Clear(QRgb colour);
    // A one-pixel line that leaves out its end point, as the Windows interface draws one.
    // False, and nothing done, where it does not fit the image (line_fit.h).
    bool Line(TPoint from, TPoint to, QRgb colour);
    // The outline of the closed polygon as the painter draws its edges in one call. False, and
    // nothing done, where an edge does not fit the image.
    bool Outline(std::span<const TPoint> polygon, QRgb colour);
    // Every pixel of the hatch whose centre lies inside the polygon by the alternate rule.
    void Hatch(std::span<const TPoint> polygon, QRgb colour);
    // The outline of the ellipse in the rectangle, which must be a midpoint one
    // (ellipse_outline.h).
    void EllipseOutline(int x, int y, int width, int height, QRgb colour);

    // Does the work held back, within the area, in the image it was collected for.
    void Apply(QImage& image, Area area) const;
    void Reset() { pieces_.clear(); }

private:
    struct Fill {
        QRgb colour;
    };
    // A line is not laid out row by row: each band steps through the part that can reach it.
    struct Stepped {
        LineSteps line;
        QRgb colour;
    };
    using Piece = std::variant<Fill, Stepped, KeptRowWork::Rows>;

    void AddShape(KeptRowWork::Shape shape, std::span<const TPoint> points, QRgb colour,
        const std::function<RowRanges()>& layOut);

    // Rows enough to stay in the cache while every piece is done on them in turn, so that
    // each piece is looked up once a band rather than once a row.
    static constexpr int kBandRows = 16;
    static void ApplyToRows(const Piece& piece, uchar* bits, qsizetype bytesPerLine, Area band);
    static void ApplyLine(
        const LineSteps& line, QRgb colour, uchar* bits, qsizetype bytesPerLine, Area band);

    QSize size_;
    KeptRowWork* kept_;
    std::vector<Piece> pieces_;
};
