/*
 * Records drawing calls as pieces (fills, stepped lines and row ranges) and later writes them
 * straight into an image's pixels. Line and Outline record nothing and return false where a line
 * does not fit the image, so the caller must draw it another way. Apply walks the area in bands of
 * rows and runs the pieces over each band in the order they were recorded, so later ones cover
 * earlier ones.
 */
#include "raster/row_work.h"

#include "raster/ellipse_outline.h"
#include "raster/hatch_layout.h"
#include "raster/line_fit.h"
#include "raster/outline_layout.h"
#include "raster/polygon_edges.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

RowWork::RowWork(QSize imageSize, KeptRowWork* kept)
    : size_(imageSize)
    , kept_(kept) {
}

void RowWork::Clear(QRgb colour) {
    pieces_.emplace_back(Fill { colour });
}

bool RowWork::Line(TPoint from, TPoint to, QRgb colour) {
    // Clamping comes before the test: a level line starting at x = -500 would fail it, but passes
    // once its end is moved to -1.
    ClampAxisLine(from, to, size_);
    if (!FitsImage(from, to, size_))
        return false;
    pieces_.emplace_back(Stepped { StepsOf(from, to, LeftOut::EndPoint), colour });
    return true;
}

bool RowWork::Outline(std::span<const TPoint> polygon, QRgb colour) {
    bool fits = true;
    // The edges are all tested before anything is recorded, so a refused outline leaves no part
    // behind. Only copies of the points are clamped here; the layout clamps them again.
    ForEachEdge(polygon, [&](TPoint a, TPoint b) {
        ClampAxisLine(a, b, size_);
        fits = fits && FitsImage(a, b, size_);
    });
    if (!fits)
        return false;
    AddShape(KeptRowWork::Shape::Outline, polygon, colour,
        [&] { return LayOutOutline(polygon, colour, size_); });
    return true;
}

void RowWork::Hatch(std::span<const TPoint> polygon, QRgb colour) {
    if (polygon.size() >= 3)
        AddShape(KeptRowWork::Shape::Hatch, polygon, colour,
            [&] { return LayOutHatch(polygon, colour, size_); });
}

void RowWork::EllipseOutline(int left, int top, int width, int height, QRgb colour) {
    // The second point holds the width and height rather than a corner; the pair serves as the
    // key's points.
    const TPoint corners[] = { { left, top }, { width, height } };
    AddShape(KeptRowWork::Shape::EllipseOutline, corners, colour,
        [&] { return LayOutEllipseOutline(left, top, width, height, colour, size_); });
}

void RowWork::AddShape(KeptRowWork::Shape shape, std::span<const TPoint> points, QRgb colour,
    const std::function<RowRanges()>& layOut) {
    // The layout runs, if at all, within this call, so it may refer to the caller's points. The
    // piece shares ownership of the rows, which outlive their removal from the kept ones.
    if (kept_ != nullptr)
        pieces_.emplace_back(
            kept_->Find({ shape, { points.begin(), points.end() }, colour, 0, size_, 1 }, layOut));
    else
        pieces_.emplace_back(std::make_shared<const RowRanges>(layOut()));
}

void RowWork::Apply(QImage& image, Area area) const {
    const int left = std::max(area.left, 0), right = std::min(area.right, size_.width());
    const int top = std::max(area.top, 0), bottom = std::min(area.bottom, size_.height());
    // The pieces were clipped to the recorded size, so an image of another size is left untouched.
    if (pieces_.empty() || left >= right || image.size() != size_)
        return;
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int bandTop = top; bandTop < bottom; bandTop += kBandRows) {
        const int bandBottom = std::min(bandTop + kBandRows, bottom);
        for (const Piece& piece : pieces_)
            ApplyToRows(piece, bits, bytesPerLine, { left, bandTop, right, bandBottom });
    }
}

void RowWork::ApplyToRows(const Piece& piece, uchar* bits, qsizetype bytesPerLine, Area band) {
    if (const auto* fill = std::get_if<Fill>(&piece)) {
        for (int y = band.top; y < band.bottom; ++y)
            FillPixels(reinterpret_cast<QRgb*>(bits + y * bytesPerLine) + band.left,
                band.right - band.left, fill->colour);
    } else if (const auto* stepped = std::get_if<Stepped>(&piece)) {
        ApplyLine(stepped->line, stepped->colour, bits, bytesPerLine, band);
    } else {
        ApplyRowRanges(*std::get<KeptRowWork::Rows>(piece), bits, bytesPerLine, band.left, band.top,
            band.right, band.bottom);
    }
}

// Along a steep line a step is a row, so the band's rows are its steps. Along a flatter one
// the row climbs by less than one a step, so the steps on the band's rows lie among its
// columns, within a step of where the line crosses the band's top and bottom.
void RowWork::ApplyLine(
    const LineSteps& line, QRgb colour, uchar* bits, qsizetype bytesPerLine, Area band) {
    // The range of steps found below may be slightly too wide, so each pixel is still tested
    // against the band.
    const auto put = [&](TPoint p) {
        if (p.x >= band.left && p.x < band.right && p.y >= band.top && p.y < band.bottom)
            reinterpret_cast<QRgb*>(bits + p.y * bytesPerLine)[p.x] = colour;
    };
    int from = std::max(line.first, line.steep ? band.top : band.left);
    int to = std::min(line.last, line.steep ? band.bottom : band.right);
    if (!line.steep && from < to) {
        // The steps u - first at which the line's v reaches the band's top and bottom.
        const auto reaches = [&](int y) {
            // For v = 0 and a step of 32768, half a row, the band of rows 8 to 16 is reached at
            // offsets 16 and 32, which widen to the steps 15 to 33. A level line has no crossing:
            // the infinities keep all its steps if its row is in the band, and none otherwise.
            const double below = double((std::int64_t { y } << 16) - line.v);
            return line.step == 0 ? (below > 0 ? HUGE_VAL : -HUGE_VAL) : below / line.step;
        };
        const double top = reaches(band.top), bottom = reaches(band.bottom);
        const double low = std::min(top, bottom), high = std::max(top, bottom);
        const auto step = [&](double offset) {
            // Clamped while still a double, as an infinite or huge offset cannot be converted to
            // int.
            return static_cast<int>(std::clamp(line.first + offset, double(from), double(to)));
        };
        // Both values are computed before either is assigned, because step still clamps to the old
        // from and to.
        std::tie(from, to) = std::pair(step(std::floor(low) - 1), step(std::ceil(high) + 1));
    }
    // At works from the line's first step, so starting partway along gives the same pixels in each
    // band.
    for (int u = from; u < to; ++u)
        put(line.At(u));
    // The extra pixel is not among the steps, so it is tried for every band, and put rejects it
    // outside its own.
    if (line.extra)
        put(*line.extra);
}
