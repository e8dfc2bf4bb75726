#include "raster/vector_canvas.h"

#include "raster/frame_text.h"
#include "raster/painter_tools.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kHalf = 0.5;
constexpr int kHatchSpacing = 8;
// A hatch line at 45° as wide as this covers one pixel per row, as a pixel canvas's does.
const qreal kHatchWidth = 1 / std::sqrt(2.0);

QPointF Centre(TPoint point) {
    return QPointF(point.x + kHalf, point.y + kHalf);
}

QPen Pen(Rgb colour, qreal width) {
    return QPen(ToQColor(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

} // namespace

VectorCanvas::VectorCanvas(QPainter& painter)
    : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing);
}

void VectorCanvas::Line(TPoint from, TPoint to) {
    painter_.setPen(Pen(state_.pen, 1));
    painter_.drawLine(Centre(from), Centre(to));
}

void VectorCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Its pixels span columns x1…x2−1 and rows y1…y2−1: the outline runs through their centres.
    const QRectF box(x1 + kHalf, y1 + kHalf, x2 - x1 - 1, y2 - y1 - 1);
    QPainterPath path;
    path.addEllipse(box);
    Shape(path.toFillPolygon(), path);
}

void VectorCanvas::Polygon(std::span<const TPoint> points) {
    QPolygonF outline;
    for (const TPoint& point : points)
        outline << Centre(point);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(outline);
    path.closeSubpath();
    Shape(outline, path);
}

void VectorCanvas::Shape(const QPolygonF& outline, const QPainterPath& path) {
    switch (state_.brushStyle) {
    case BrushStyle::Solid:
        painter_.fillPath(path, ToQColor(state_.brush));
        break;
    case BrushStyle::Clear:
        break;
    case BrushStyle::BDiagonal:
        painter_.strokePath(HatchWithin(outline), Pen(state_.brush, kHatchWidth));
        break;
    }
    painter_.strokePath(path, Pen(state_.pen, 1));
}

void VectorCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    const QFont& font = frame_text::Font();
    painter_.setFont(font);
    painter_.setPen(ToQColor(state_.font));
    painter_.drawText(QPointF(x, y + QFontMetricsF(font).ascent()),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::int32_t VectorCanvas::TextWidth(std::string_view text) {
    return frame_text::Width(text);
}

QPainterPath HatchWithin(const QPolygonF& outline) {
    QPainterPath hatch;
    if (outline.size() < 3)
        return hatch;
    qreal low = outline[0].x() + outline[0].y(), high = low;
    for (const QPointF& point : outline) {
        low = std::min(low, point.x() + point.y());
        high = std::max(high, point.x() + point.y());
    }
    std::vector<qreal> crossings; // the x of each edge crossing one line
    for (auto k = static_cast<long long>(std::ceil(low / kHatchSpacing)); k * kHatchSpacing <= high;
         ++k) {
        const qreal sum = static_cast<qreal>(k * kHatchSpacing);
        crossings.clear();
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF& p = outline[i];
            const QPointF& q = outline[(i + 1) % outline.size()];
            const qreal sp = p.x() + p.y() - sum, sq = q.x() + q.y() - sum;
            // Each crossing counted once: an end exactly on the line belongs to one side.
            if ((sp < 0) != (sq < 0))
                crossings.push_back(p.x() + (q.x() - p.x()) * sp / (sp - sq));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            hatch.moveTo(crossings[i], sum - crossings[i]);
            hatch.lineTo(crossings[i + 1], sum - crossings[i + 1]);
        }
    }
    return hatch;
}
