#include "raster/image_canvas.h"

#include "raster/call_bounds.h"
#include "raster/ellipse_outline.h"
#include "raster/frame_text.h"
#include "raster/polygon_edges.h"

#include <QPolygon>
#include <algorithm>
#include <exception>
#include <limits>

namespace {

// Qt measures a rectangle's size from its left to its right pixel, the Windows interface to
// one past it; a width below zero is clamped so that an empty rectangle stays empty.
int InnerExtent(std::int32_t from, std::int32_t to) {
    const std::int64_t extent = std::int64_t { to } - from - 1;
    return static_cast<int>(std::clamp<std::int64_t>(extent, -1, std::numeric_limits<int>::max()));
}

} // namespace

ImageCanvas::ImageCanvas(QImage& image, std::optional<Rgb> background, KeptRowWork* kept)
    : image_(image)
    , painter_(&image)
    , tools_(painter_, 0, 1) // a pen of width 0 is the raster engine's one-pixel line
    , clip_(image.rect())
    , rowWork_(image.size(), kept)
    , uncaughtAtStart_(std::uncaught_exceptions()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(frame_text::Font());
    if (background)
        rowWork_.Clear(ToQRgb(*background));
}

ImageCanvas::~ImageCanvas() {
    if (std::uncaught_exceptions() <= uncaughtAtStart_)
        Flush();
}

void ImageCanvas::ClipTo(const QRegion& clip, std::optional<Rgb> background) {
    Flush();
    clip_.Set(clip);
    if (background)
        rowWork_.Clear(ToQRgb(*background));
}

void ImageCanvas::Flush() {
    for (const QRect& r : clip_.All())
        rowWork_.Apply(image_, { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() });
    rowWork_.Reset();
}

void ImageCanvas::Line(TPoint from, TPoint to) {
    if (!rowWork_.Line(from, to, ToQRgb(state_.pen)))
        PaintLines({ QLine(from.x, from.y, to.x, to.y) });
}

void ImageCanvas::PaintLines(const std::vector<QLine>& lines) {
    Flush();
    tools_.UsePen(state_.pen);
    std::vector<TPoint> ends;
    for (const QLine& line : lines)
        ends.insert(ends.end(), { { line.x1(), line.y1() }, { line.x2(), line.y2() } });
    Paint(PointsBounds(ends, kLineSlack), ClipRects::Clipping::EachRectangle,
        [&] { painter_.drawLines(lines.data(), static_cast<int>(lines.size())); });
}

void ImageCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const int width = InnerExtent(x1, x2);
    const int height = InnerExtent(y1, y2);
    if (width < 0 || height < 0)
        return;
    if (state_.brushStyle == BrushStyle::Clear && IsMidpointEllipse(x1, y1, width, height)) {
        rowWork_.EllipseOutline(x1, y1, width, height, ToQRgb(state_.pen));
        return;
    }
    Flush();
    tools_.UsePen(state_.pen);
    tools_.UseBrush(state_.brushStyle, state_.brush);
    Paint(EllipseBounds(x1, y1, x2, y2), ClipRects::Clipping::EachRectangle,
        [&] { painter_.drawEllipse(QRect(x1, y1, width, height)); });
}

void ImageCanvas::Polygon(std::span<const TPoint> points) {
    if (points.empty())
        return;
    if (state_.brushStyle == BrushStyle::BDiagonal) {
        // A pattern brush would visit every pixel of the area to colour one in eight, so the
        // hatch is row work, and so are the edges of the outline, with the pixels the painter
        // gives the outline of a polygon.
        rowWork_.Hatch(points, ToQRgb(state_.brush));
        if (!rowWork_.Outline(points, ToQRgb(state_.pen))) {
            std::vector<QLine> edges;
            ForEachEdge(
                points, [&](TPoint a, TPoint b) { edges.emplace_back(a.x, a.y, b.x, b.y); });
            PaintLines(edges);
        }
        return;
    }
    Flush();
    tools_.UsePen(state_.pen);
    tools_.UseBrush(state_.brushStyle, state_.brush);
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint p : points)
        polygon << QPoint(p.x, p.y);
    Paint(PointsBounds(points, kLineSlack), ClipRects::Clipping::EachRectangle,
        [&] { painter_.drawPolygon(polygon, Qt::OddEvenFill); });
}

void ImageCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    Flush();
    tools_.UsePen(state_.font);
    Paint(TextBounds(x, y, text), ClipRects::Clipping::Together,
        [&] { painter_.drawStaticText(QPoint(x, y), frame_text::Layout(text)); });
}

std::int32_t ImageCanvas::TextWidth(std::string_view text) {
    return frame_text::Width(text);
}
