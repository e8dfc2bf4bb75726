#include "raster/image_canvas.h"

#include "raster/frame_text.h"
#include "raster/polygon_edges.h"

#include <QPolygon>
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

namespace {

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QRgb ToQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// Qt measures a rectangle's size from its left to its right pixel, the Windows interface to
// one past it; a width below zero is clamped so that an empty rectangle stays empty.
int InnerExtent(std::int32_t from, std::int32_t to) {
    const std::int64_t extent = std::int64_t { to } - from - 1;
    return static_cast<int>(std::clamp<std::int64_t>(extent, -1, std::numeric_limits<int>::max()));
}

// The box of the points, from the least to the greatest coordinates, both included.
struct Box {
    std::int64_t left, top, right, bottom;
};

Box BoxOf(std::span<const TPoint> points) {
    Box box { points[0].x, points[0].y, points[0].x, points[0].y };
    for (const TPoint p : points) {
        box.left = std::min<std::int64_t>(box.left, p.x);
        box.right = std::max<std::int64_t>(box.right, p.x);
        box.top = std::min<std::int64_t>(box.top, p.y);
        box.bottom = std::max<std::int64_t>(box.bottom, p.y);
    }
    return box;
}

// A box within the image around the pixels from (left, top) to (right, bottom), both
// included: a one-pixel line or outline lies within its end points' box, and one pixel more
// on each side is slack.
RowWork::Area Around(const Box& box, QSize size) {
    const auto clamp = [](std::int64_t v, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, high));
    };
    return { clamp(box.left - 1, size.width()), clamp(box.top - 1, size.height()),
        clamp(box.right + 2, size.width()), clamp(box.bottom + 2, size.height()) };
}

} // namespace

ImageCanvas::ImageCanvas(QImage& image, std::optional<Rgb> background)
    : image_(image)
    , painter_(&image)
    , clip_ { { 0, 0, image.width(), image.height() } }
    , rowWork_(image.size())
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
    clip_.clear();
    for (const QRect& r : clip& image_.rect())
        clip_.push_back({ r.left(), r.top(), r.left() + r.width(), r.top() + r.height() });
    clipped_ = true;
    if (background)
        rowWork_.Clear(ToQRgb(*background));
}

void ImageCanvas::Flush() {
    for (const RowWork::Area& area : clip_)
        rowWork_.Apply(image_, 0, area);
    rowWork_.Reset();
}

void ImageCanvas::SetPenColor(Rgb colour) {
    state_.pen = colour;
}

void ImageCanvas::SetBrushColor(Rgb colour) {
    state_.SetBrushColor(colour);
}

void ImageCanvas::SetBrushStyle(BrushStyle style) {
    state_.brushStyle = style;
}

void ImageCanvas::SetFontColor(Rgb colour) {
    state_.font = colour;
}

void ImageCanvas::Line(TPoint from, TPoint to) {
    if (!rowWork_.Line(from, to, ToQRgb(state_.pen)))
        PaintLines({ QLine(from.x, from.y, to.x, to.y) });
}

// Lines whose pixels only the painter knows, in one call; each leaves out the end further down
// or right.
void ImageCanvas::PaintLines(const std::vector<QLine>& lines) {
    Flush();
    UsePen(state_.pen);
    std::vector<TPoint> ends;
    for (const QLine& line : lines)
        ends.insert(ends.end(), { { line.x1(), line.y1() }, { line.x2(), line.y2() } });
    Paint(Around(BoxOf(ends), image_.size()), Clipping::EachRectangle,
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
    if (state_.brushStyle == BrushStyle::Clear
        && RowWork::IsRowWorkEllipse(x1, y1, width, height)) {
        rowWork_.EllipseOutline(x1, y1, width, height, ToQRgb(state_.pen));
        return;
    }
    Flush();
    UsePen(state_.pen);
    UseBrush();
    Paint(Around({ x1, y1, x2, y2 }, image_.size()), Clipping::EachRectangle,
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
    UsePen(state_.pen);
    UseBrush();
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint p : points)
        polygon << QPoint(p.x, p.y);
    Paint(Around(BoxOf(points), image_.size()), Clipping::EachRectangle,
        [&] { painter_.drawPolygon(polygon, Qt::OddEvenFill); });
}

void ImageCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    Flush();
    UsePen(state_.font);
    const QRect extent = frame_text::Extent(text);
    Paint(Around({ std::int64_t { x } + extent.left(), std::int64_t { y } + extent.top(),
                     std::int64_t { x } + extent.right(), std::int64_t { y } + extent.bottom() },
              image_.size()),
        Clipping::Together,
        [&] { painter_.drawStaticText(QPoint(x, y), frame_text::Layout(text)); });
}

std::int32_t ImageCanvas::TextWidth(std::string_view text) {
    return frame_text::Width(text);
}

// The painter is given a pen and brush only where it draws, and only where they change: most
// calls are row work, and most of the painter's use the colours of the one before.
void ImageCanvas::UsePen(Rgb colour) {
    if (painterPen_ == colour)
        return;
    painterPen_ = colour;
    painter_.setPen(QPen(ToQColor(colour), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void ImageCanvas::UseBrush() {
    const auto brush = std::pair(state_.brushStyle, state_.brush);
    if (painterBrush_ == brush)
        return;
    painterBrush_ = brush;
    switch (state_.brushStyle) {
    case BrushStyle::Solid:
        painter_.setBrush(ToQColor(state_.brush));
        break;
    case BrushStyle::Clear:
    case BrushStyle::BDiagonal: // filled by FillHatch, never by the painter
        painter_.setBrush(Qt::NoBrush);
        break;
    }
}
