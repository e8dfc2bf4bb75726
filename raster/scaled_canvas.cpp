#include "raster/scaled_canvas.h"

#include "raster/call_bounds.h"
#include "raster/device_pixels.h"
#include "raster/frame_text.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <vector>

ScaledCanvas::ScaledCanvas(QImage& image, qreal ratio, std::optional<Rgb> background)
    : image_(image)
    , painter_(&image)
    , ratio_(ratio)
    , world_(QTransform::fromScale(ratio, ratio))
    , tools_(painter_, ScaledLineWidth(ratio), ratio)
    , clip_(image.rect()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setFont(frame_text::Font());
    if (background)
        Fill(*background);
    painter_.setWorldTransform(world_);
}

void ScaledCanvas::ClipTo(const QRegion& clip, Rgb background) {
    clip_.Set(clip);
    painter_.setWorldTransform(QTransform());
    painter_.setClipping(false);
    Fill(background);
    painter_.setWorldTransform(world_);
}

void ScaledCanvas::Fill(Rgb background) {
    for (const QRect& r : clip_.All())
        painter_.fillRect(r, ToQColor(background));
}

// Positions are pixel centres of the logical frame, where its one-pixel lines run.
//
// The raster engine cuts a line wider than a pixel at the bounding box of the painter's clip
// before it steps along it, which moves the line's pixels by one here and there: so the clip
// each part of the line is drawn in spans the whole image, by its two corner pixels, whose
// colours are put back afterwards.
void ScaledCanvas::Line(TPoint from, TPoint to) {
    tools_.UsePen(state_.pen);
    const QLineF line(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
    const TPoint ends[] = { from, to };
    const CallBounds bounds = PointsBounds(ends, kLineSlack).AtRatio(ratio_);
    if (!clip_.Clipped()) {
        painter_.drawLine(line);
        return;
    }
    const QPoint corners[] = { image_.rect().topLeft(), image_.rect().bottomRight() };
    for (const QRect& part : clip_.Reached(bounds)) {
        const QRgb kept[] = { image_.pixel(corners[0]), image_.pixel(corners[1]) };
        painter_.setWorldTransform(QTransform());
        painter_.setClipRegion(
            QRegion(part) + QRect(corners[0], QSize(1, 1)) + QRect(corners[1], QSize(1, 1)));
        painter_.setWorldTransform(world_);
        painter_.drawLine(line);
        for (int i = 0; i < 2; ++i)
            if (!part.contains(corners[i]))
                image_.setPixel(corners[i], kept[i]);
    }
}

void ScaledCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    tools_.UsePen(state_.pen);
    tools_.UseBrush(state_.brushStyle, state_.brush);
    Paint(EllipseBounds(x1, y1, x2, y2), ClipRects::Clipping::EachRectangle, [&] {
        painter_.drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, double(x2) - x1 - 1, double(y2) - y1 - 1));
    });
}

void ScaledCanvas::Polygon(std::span<const TPoint> points) {
    if (points.empty())
        return;
    tools_.UsePen(state_.pen);
    tools_.UseBrush(state_.brushStyle, state_.brush);
    QPolygonF corners;
    corners.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint p : points)
        corners << QPointF(p.x + 0.5, p.y + 0.5);
    Paint(PointsBounds(points, kLineSlack), ClipRects::Clipping::EachRectangle,
        [&] { painter_.drawPolygon(corners, Qt::OddEvenFill); });
}

void ScaledCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    tools_.UsePen(state_.font);
    const QString words = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QPointF baseline(x, y + QFontMetricsF(frame_text::Font()).ascent());
    Paint(TextBounds(x, y, text), ClipRects::Clipping::Together,
        [&] { painter_.drawText(baseline, words); });
}

std::int32_t ScaledCanvas::TextWidth(std::string_view text) {
    return frame_text::Width(text);
}
