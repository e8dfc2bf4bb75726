#include "raster/image_canvas.h"

#include "raster/frame_text.h"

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

} // namespace

ImageCanvas::ImageCanvas(QImage& image, std::optional<Rgb> background)
    : image_(image)
    , painter_(&image)
    , clip_ { { 0, 0, image.width(), image.height() } }
    , rowWork_(image.size())
    , uncaughtAtStart_(std::uncaught_exceptions()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(frame_text::Font());
    UsePen(pen_);
    UseBrush();
    if (background)
        rowWork_.Clear(ToQRgb(*background));
}

ImageCanvas::~ImageCanvas() {
    if (std::uncaught_exceptions() <= uncaughtAtStart_)
        Flush();
}

// The row work is done for the whole image, then each outline is drawn and the row work that
// came after it is done again where it may have drawn over that work: doing a piece twice
// leaves the same pixels, so each pixel ends with the colour of the last call that covers it.
void ImageCanvas::ClipTo(const QRegion& clip, std::optional<Rgb> background) {
    Flush();
    clip_.clear();
    for (const QRect& r : clip& image_.rect())
        clip_.push_back({ r.left(), r.top(), r.left() + r.width(), r.top() + r.height() });
    painter_.setClipRegion(clip);
    if (background)
        rowWork_.Clear(ToQRgb(*background));
}

void ImageCanvas::Flush() {
    for (const RowWork::Area& area : clip_)
        rowWork_.Apply(image_, 0, area);
    for (const Outline& outline : outlines_) {
        UsePen(outline.pen);
        painter_.drawLines(outline.segments.data(), static_cast<int>(outline.segments.size()));
        const RowWork::Area& b = outline.bounds;
        for (const RowWork::Area& c : clip_)
            rowWork_.Apply(image_, outline.rowWorkAfter,
                { std::max(b.left, c.left), std::max(b.top, c.top), std::min(b.right, c.right),
                    std::min(b.bottom, c.bottom) });
    }
    if (!outlines_.empty())
        UsePen(pen_);
    rowWork_.Reset();
    outlines_.clear();
}

void ImageCanvas::SetPenColor(Rgb colour) {
    pen_ = colour;
    UsePen(pen_);
}

void ImageCanvas::SetBrushColor(Rgb colour) {
    brush_ = colour;
    if (brushStyle_ == BrushStyle::Clear)
        brushStyle_ = BrushStyle::Solid;
    UseBrush();
}

void ImageCanvas::SetBrushStyle(BrushStyle style) {
    brushStyle_ = style;
    UseBrush();
}

void ImageCanvas::SetFontColor(Rgb colour) {
    font_ = colour;
}

void ImageCanvas::Line(TPoint from, TPoint to) {
    if (from != to && (from.x == to.x || from.y == to.y)) {
        rowWork_.AxisLine(from, to, ToQRgb(pen_));
        return;
    }
    Flush();
    // A flat cap stops a one-pixel line short of its end point, as the Windows interface does.
    painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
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
    if (brushStyle_ == BrushStyle::Clear && RowWork::IsRowWorkEllipse(x1, y1, width, height)) {
        rowWork_.EllipseOutline(x1, y1, width, height, ToQRgb(pen_));
        return;
    }
    Flush();
    painter_.drawEllipse(QRect(x1, y1, width, height));
}

void ImageCanvas::Polygon(std::span<const TPoint> points) {
    if (brushStyle_ == BrushStyle::BDiagonal) {
        // A pattern brush would visit every pixel of the area to colour one in eight, so the
        // hatch is row work, and the outline as integer segments takes the raster engine's
        // line path, much cheaper than stroking the polygon as a path, with the same pixels.
        rowWork_.Hatch(points, ToQRgb(brush_));
        if (points.empty())
            return;
        Outline outline { {}, {}, pen_, rowWork_.Size() };
        outline.segments.reserve(points.size());
        std::int64_t left = points[0].x, top = points[0].y, right = left, bottom = top;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPoint a = points[i];
            const TPoint b = points[i + 1 < points.size() ? i + 1 : 0];
            outline.segments.emplace_back(a.x, a.y, b.x, b.y);
            left = std::min<std::int64_t>(left, a.x);
            right = std::max<std::int64_t>(right, a.x);
            top = std::min<std::int64_t>(top, a.y);
            bottom = std::max<std::int64_t>(bottom, a.y);
        }
        // A line's pixels lie within its end points' box; one pixel more on each side is slack.
        const auto clamp = [](std::int64_t v, int high) {
            return static_cast<int>(std::clamp<std::int64_t>(v, 0, high));
        };
        outline.bounds = { clamp(left - 1, image_.width()), clamp(top - 1, image_.height()),
            clamp(right + 2, image_.width()), clamp(bottom + 2, image_.height()) };
        outlines_.push_back(std::move(outline));
        return;
    }
    Flush();
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint p : points)
        polygon << QPoint(p.x, p.y);
    painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void ImageCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    Flush();
    UsePen(font_);
    painter_.drawStaticText(QPoint(x, y), frame_text::Layout(text));
    UsePen(pen_);
}

std::int32_t ImageCanvas::TextWidth(std::string_view text) {
    return frame_text::Width(text);
}

void ImageCanvas::UsePen(Rgb colour) {
    QPen pen(ToQColor(colour), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter_.setPen(pen);
}

void ImageCanvas::UseBrush() {
    switch (brushStyle_) {
    case BrushStyle::Solid:
        painter_.setBrush(ToQColor(brush_));
        break;
    case BrushStyle::Clear:
    case BrushStyle::BDiagonal: // filled by FillHatch, never by the painter
        painter_.setBrush(Qt::NoBrush);
        break;
    }
}
