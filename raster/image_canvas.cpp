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

// Whether the line from one point to the other comes within a pixel of the rectangle (Liang
// and Barsky's clipping): a one-pixel line's pixels lie within a pixel of the exact segment.
bool PassesThrough(const QLine& line, const QRect& rect) {
    const double x = line.x1(), y = line.y1();
    const double dx = double(line.x2()) - x, dy = double(line.y2()) - y;
    double t0 = 0, t1 = 1;
    const auto keep = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    return keep(-dx, x - (rect.left() - 1.0)) && keep(dx, rect.right() + 1.0 - x)
        && keep(-dy, y - (rect.top() - 1.0)) && keep(dy, rect.bottom() + 1.0 - y);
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

void ImageCanvas::ClipTo(const QRegion& clip, std::optional<Rgb> background) {
    Flush();
    clip_.clear();
    for (const QRect& r : clip& image_.rect())
        clip_.push_back({ r.left(), r.top(), r.left() + r.width(), r.top() + r.height() });
    clipped_ = true;
    if (background)
        rowWork_.Clear(ToQRgb(*background));
}

// The row work is done for the whole image (or clip), then each outline is drawn and the row work
// that came after it is done again where it may have drawn over that work: doing a piece twice
// leaves the same pixels, so each pixel ends with the colour of the last call that covers it.
void ImageCanvas::Flush() {
    for (const RowWork::Area& area : clip_)
        rowWork_.Apply(image_, 0, area);
    for (const Outline& outline : outlines_) {
        UsePen(outline.pen);
        DrawLines(outline.segments);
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
    DrawLines({ QLine(from.x, from.y, to.x, to.y) });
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
    Paint(Around(x1, y1, x2, y2), [&] { painter_.drawEllipse(QRect(x1, y1, width, height)); });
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
        outline.bounds = Around(left, top, right, bottom);
        outlines_.push_back(std::move(outline));
        return;
    }
    Flush();
    if (points.empty())
        return;
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    std::int64_t left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const TPoint p : points) {
        polygon << QPoint(p.x, p.y);
        left = std::min<std::int64_t>(left, p.x);
        right = std::max<std::int64_t>(right, p.x);
        top = std::min<std::int64_t>(top, p.y);
        bottom = std::max<std::int64_t>(bottom, p.y);
    }
    Paint(
        Around(left, top, right, bottom), [&] { painter_.drawPolygon(polygon, Qt::OddEvenFill); });
}

void ImageCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    Flush();
    UsePen(font_);
    const QRect extent = frame_text::Extent(text);
    Paint(Around(std::int64_t { x } + extent.left(), std::int64_t { y } + extent.top(),
              std::int64_t { x } + extent.right(), std::int64_t { y } + extent.bottom()),
        [&] { painter_.drawStaticText(QPoint(x, y), frame_text::Layout(text)); });
    UsePen(pen_);
}

void ImageCanvas::DrawLines(const std::vector<QLine>& lines) {
    if (!clipped_) {
        painter_.drawLines(lines.data(), static_cast<int>(lines.size()));
        return;
    }
    // The raster engine walks a whole line for every clip it is drawn in, so each line is
    // drawn once, clipped to the rectangles it passes through.
    std::vector<QRect>& through = rectsThrough_;
    for (const QLine& line : lines) {
        through.clear();
        for (const RowWork::Area& c : clip_) {
            const QRect rect(c.left, c.top, c.right - c.left, c.bottom - c.top);
            if (PassesThrough(line, rect))
                through.push_back(rect);
        }
        if (through.empty())
            continue;
        if (through.size() == 1) {
            painter_.setClipRect(through.front());
        } else {
            QRegion region;
            region.setRects(through.data(), static_cast<int>(through.size()));
            painter_.setClipRegion(region);
        }
        painter_.drawLine(line);
    }
}

// A box within the image around the pixels from (left, top) to (right, bottom), both
// included: a one-pixel line or outline lies within its end points' box, and one pixel more
// on each side is slack.
RowWork::Area ImageCanvas::Around(
    std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const {
    const auto clamp = [](std::int64_t v, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, high));
    };
    return { clamp(left - 1, image_.width()), clamp(top - 1, image_.height()),
        clamp(right + 2, image_.width()), clamp(bottom + 2, image_.height()) };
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
