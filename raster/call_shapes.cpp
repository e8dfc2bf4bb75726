#include "raster/call_shapes.h"

#include "raster/device_pixels.h"
#include "raster/hairline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// The hatch's spacing at one pixel per pixel.
constexpr int kHatchSpacing = 8;

// The corners of the quad `halfWidth` either side of the segment, reaching `pastEnds` beyond each
// end; none where the segment has no length.
std::optional<std::array<QPointF, 4>> QuadCorners(
    QPointF from, QPointF to, double halfWidth, double pastEnds) {
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    if (!(length > 0))
        return std::nullopt;
    const QPointF d = along / length;
    const QPointF n(-d.y() * halfWidth, d.x() * halfWidth);
    const QPointF a = from - d * pastEnds, b = to + d * pastEnds;
    return std::array { a + n, b + n, b - n, a - n };
}

} // namespace

CallShape::CallShape(const DrawCall& call, qreal ratio)
    : ratio_(ratio)
    , lineWidth_(ScaledLineWidth(ratio)) {
    switch (call.kind) {
    case DrawCall::Kind::Line:
        AddLine(At(call.points[0]), At(call.points[1]), ToQRgb(call.pen));
        break;
    case DrawCall::Kind::Polygon:
        AddPolygon(call);
        break;
    case DrawCall::Kind::Ellipse:
        AddEllipse(call);
        break;
    case DrawCall::Kind::Text:
        break;
    }
}

CallShape::Hairlines::Line CallShape::Thin(QPointF from, QPointF to) {
    return { from, to, std::min(from.x(), to.x()) - 1, std::min(from.y(), to.y()) - 1,
        std::max(from.x(), to.x()) + 1, std::max(from.y(), to.y()) + 1, std::nullopt };
}

QPointF CallShape::At(TPoint p) const {
    return QPointF((double(p.x) + 0.5) * ratio_, (double(p.y) + 0.5) * ratio_);
}

Paint CallShape::Brush(const DrawCall& call) const {
    if (call.brushStyle == BrushStyle::BDiagonal)
        return { ToQRgb(call.brush),
            std::max(kHatchSpacing, int(std::lround(kHatchSpacing * ratio_))), lineWidth_ };
    return { ToQRgb(call.brush) };
}

CallShape::WideLines::Segment CallShape::WideSegment(
    QPointF from, QPointF to, double halfWidth, double pastEnds) {
    // Every pixel of the quad lies within half its width and its length past the ends of the
    // segment's box, and a pixel more.
    const double around = halfWidth + pastEnds + 1;
    return { from, to, halfWidth, pastEnds, std::min(from.x(), to.x()) - around,
        std::min(from.y(), to.y()) - around, std::max(from.x(), to.x()) + around,
        std::max(from.y(), to.y()) + around, std::nullopt, {} };
}

void CallShape::Hairlines::Line::Draw(QRgb colour, PixelWindow& window) const {
    if (!steps)
        steps.emplace(from, to);
    steps->Draw(colour, window);
}

void CallShape::WideLines::Segment::Fill(const Paint& paint, PixelWindow& window) const {
    if (!quad) {
        quad.emplace(ScanlinePolygon::Rule::Alternate);
        if (const auto corners = QuadCorners(from, to, halfWidth, pastEnds))
            quad->AddContour(*corners);
    }
    quad->Fill(cursor, paint, window);
}

void CallShape::AddLine(QPointF from, QPointF to, QRgb colour) {
    if (lineWidth_ == 1) {
        pieces_.push_back(Hairlines { { Thin(from, to) }, colour });
        return;
    }
    WideLines line { { WideSegment(from, to, lineWidth_ / 2.0, 0) }, colour };
    pieces_.push_back(std::move(line));
}

void CallShape::AddPolygon(const DrawCall& call) {
    std::vector<QPointF> corners;
    corners.reserve(call.points.size());
    for (const TPoint p : call.points)
        corners.push_back(At(p));
    if (call.brushStyle != BrushStyle::Clear) {
        Area inside { ScanlinePolygon(ScanlinePolygon::Rule::Alternate), Brush(call), {} };
        inside.polygon.AddContour(corners);
        pieces_.push_back(std::move(inside));
    }
    const QRgb pen = ToQRgb(call.pen);
    const auto edge = [&](std::size_t i) {
        return std::pair(corners[i], corners[i + 1 < corners.size() ? i + 1 : 0]);
    };
    if (lineWidth_ == 1) {
        Hairlines outline { {}, pen };
        for (std::size_t i = 0; i < corners.size(); ++i)
            outline.lines.push_back(Thin(edge(i).first, edge(i).second));
        pieces_.push_back(std::move(outline));
        return;
    }
    WideLines outline { {}, pen };
    outline.segments.reserve(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
        outline.segments.push_back(
            WideSegment(edge(i).first, edge(i).second, lineWidth_ / 2.0, lineWidth_ / 2.0));
    pieces_.push_back(std::move(outline));
}

std::optional<DeviceEllipse> CallShape::EllipseOf(const DrawCall& call, qreal ratio) {
    const std::int64_t x1 = std::min(call.points[0].x, call.points[1].x);
    const std::int64_t x2 = std::max(call.points[0].x, call.points[1].x);
    const std::int64_t y1 = std::min(call.points[0].y, call.points[1].y);
    const std::int64_t y2 = std::max(call.points[0].y, call.points[1].y);
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return std::nullopt; // a box with its right and bottom edges excluded holds no pixel
    return DeviceEllipse { double(x1 + x2) / 2 * ratio, double(y1 + y2) / 2 * ratio,
        double(x2 - x1 - 1) / 2 * ratio, double(y2 - y1 - 1) / 2 * ratio };
}

void CallShape::AddEllipse(const DrawCall& call) {
    const std::optional<DeviceEllipse> ellipse = EllipseOf(call, ratio_);
    if (!ellipse)
        return;
    if (call.brushStyle != BrushStyle::Clear)
        pieces_.push_back(EllipseFill { *ellipse, Brush(call) });
    pieces_.push_back(EllipseOutline { *ellipse, lineWidth_, ToQRgb(call.pen) });
}

void CallShape::Draw(PixelWindow& window) const {
    for (const Piece& piece : pieces_) {
        if (const auto* lines = std::get_if<Hairlines>(&piece)) {
            for (const Hairlines::Line& line : lines->lines)
                if (line.left < window.Right() && line.right > window.Left()
                    && line.top < window.Bottom() && line.bottom > window.Top())
                    line.Draw(lines->colour, window);
        } else if (const auto* wide = std::get_if<WideLines>(&piece)) {
            const Paint paint { wide->colour };
            for (const WideLines::Segment& segment : wide->segments)
                if (segment.left < window.Right() && segment.right > window.Left()
                    && segment.top < window.Bottom() && segment.bottom > window.Top())
                    segment.Fill(paint, window);
        } else if (const auto* area = std::get_if<Area>(&piece))
            area->polygon.Fill(area->cursor, area->paint, window);
        else if (const auto* fill = std::get_if<EllipseFill>(&piece))
            FillEllipse(fill->ellipse, fill->paint, window);
        else if (const auto& outline = std::get<EllipseOutline>(piece); outline.width == 1)
            DrawEllipseHairline(outline.ellipse, outline.colour, window);
        else
            DrawEllipseRing(outline.ellipse, outline.width, outline.colour, window);
    }
}
