#include "platform/image_canvas.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The hatch's lines are 8 pixels apart; a pixel lies on one where (x + y) is a multiple of 8,
// counted from the image's origin as a brush pattern is.
constexpr int kHatchPeriod = 8;

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt measures a rectangle's size from its left to its right pixel, the Windows interface to
// one past it; a width below zero is clamped so that an empty rectangle stays empty.
int InnerExtent(std::int32_t from, std::int32_t to) {
    const std::int64_t extent = std::int64_t { to } - from - 1;
    return static_cast<int>(std::clamp<std::int64_t>(extent, -1, std::numeric_limits<int>::max()));
}

} // namespace

QFont FrameFont() {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    return font;
}

ImageCanvas::ImageCanvas(QImage& image)
    : image_(image)
    , painter_(&image) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(FrameFont());
    UsePen(pen_);
    UseBrush();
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
    painter_.drawEllipse(QRect(x1, y1, width, height));
}

void ImageCanvas::Polygon(std::span<const TPoint> points) {
    if (brushStyle_ == BrushStyle::BDiagonal) {
        // A pattern brush would visit every pixel of the area to colour one in eight, so the
        // hatch is filled line by line here and only the outline goes through the painter.
        FillHatch(points);
        // The outline as integer segments takes the raster engine's line path, much cheaper
        // than stroking the polygon as a path, and draws the same pixels.
        std::vector<QLine> outline;
        outline.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPoint a = points[i];
            const TPoint b = points[i + 1 < points.size() ? i + 1 : 0];
            outline.emplace_back(a.x, a.y, b.x, b.y);
        }
        painter_.drawLines(outline.data(), static_cast<int>(outline.size()));
        return;
    }
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint p : points)
        polygon << QPoint(p.x, p.y);
    painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void ImageCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    UsePen(font_);
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), ToQString(text));
    UsePen(pen_);
}

std::int32_t ImageCanvas::TextWidth(std::string_view text) {
    return painter_.fontMetrics().horizontalAdvance(ToQString(text));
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

// Colours the hatch pixels whose centres lie inside the polygon by the alternate rule. Each
// edge yields its crossings with the rows of pixel centres it spans, bucketed by row, so the
// work grows with the polygon's height, not with its height times its number of edges.
void ImageCanvas::FillHatch(std::span<const TPoint> points) {
    if (points.size() < 3)
        return;
    const auto [lowest, highest] = std::minmax_element(
        points.begin(), points.end(), [](TPoint a, TPoint b) { return a.y < b.y; });
    const int top = std::max(0, lowest->y);
    const int bottom = std::min(image_.height(), highest->y);
    if (top >= bottom)
        return;

    // Rows whose centre y + 0.5 lies in [a.y, b.y) of an edge from a (upper) to b (lower).
    const auto forEachCrossing = [&](auto&& take) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            TPoint a = points[i];
            TPoint b = points[i + 1 < points.size() ? i + 1 : 0];
            if (a.y == b.y)
                continue;
            if (a.y > b.y)
                std::swap(a, b);
            const double slope = double(b.x - a.x) / (b.y - a.y);
            for (int y = std::max(top, a.y); y < std::min(bottom, b.y); ++y)
                take(y, a.x + (y + 0.5 - a.y) * slope);
        }
    };
    std::vector<int> start(static_cast<std::size_t>(bottom - top) + 1, 0);
    forEachCrossing([&](int y, double) { ++start[y - top + 1]; });
    for (std::size_t row = 1; row < start.size(); ++row)
        start[row] += start[row - 1];
    std::vector<double> crossings(static_cast<std::size_t>(start.back()));
    std::vector<int> filled(start.begin(), start.end() - 1);
    forEachCrossing([&](int y, double x) { crossings[filled[y - top]++] = x; });

    const QRgb colour = qRgb(brush_.r, brush_.g, brush_.b);
    const auto column = [this](double crossing) {
        return static_cast<int>(std::clamp(std::ceil(crossing - 0.5), 0.0, double(image_.width())));
    };
    for (int y = top; y < bottom; ++y) {
        const auto first = crossings.begin() + start[y - top];
        const auto last = crossings.begin() + start[y - top + 1];
        std::sort(first, last); // a handful per row
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (auto crossing = first; crossing + 1 < last; crossing += 2) {
            // Pixels whose centre x + 0.5 lies in [left, right).
            const int from = column(*crossing);
            const int to = column(*(crossing + 1));
            const int phase = ((-(from + y)) % kHatchPeriod + kHatchPeriod) % kHatchPeriod;
            for (int x = from + phase; x < to; x += kHatchPeriod)
                row[x] = colour;
        }
    }
}
