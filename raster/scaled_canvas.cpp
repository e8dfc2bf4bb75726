#include "raster/scaled_canvas.h"

#include "raster/frame_text.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The hatch as a tile of device pixels whose logical size is the 8 × 8 of the hatch at one
// pixel per pixel, so that the painter lays it 1:1 where 8 × ratio is whole.
QImage HatchTile(Rgb colour, qreal ratio) {
    const int side = std::max(8, static_cast<int>(std::lround(8 * ratio)));
    const int width = ScaledCanvas::LineWidth(ratio);
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    const QRgb pixel = ToQColor(colour).rgb();
    // Rising from left to right: on row y the line is at x = side − 1 − y, and as wide as a
    // line is.
    for (int y = 0; y < side; ++y)
        for (int w = 0; w < width; ++w)
            tile.setPixel((side - 1 - y + w) % side, y, pixel);
    tile.setDevicePixelRatio(side / 8.0);
    return tile;
}

} // namespace

int ScaledCanvas::LineWidth(qreal devicePixelRatio) {
    return std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
}

ScaledCanvas::ScaledCanvas(QImage& image, Rgb background)
    : painter_(&image)
    , ratio_(image.devicePixelRatio()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.fillRect(QRectF(QPointF(), image.deviceIndependentSize()), ToQColor(background));
    SetPenColor(state_.pen);
    UseBrush();
}

void ScaledCanvas::SetPenColor(Rgb colour) {
    state_.pen = colour;
    QPen pen(ToQColor(colour), LineWidth(ratio_));
    pen.setCosmetic(true); // its width is in device pixels
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
}

void ScaledCanvas::SetBrushColor(Rgb colour) {
    state_.SetBrushColor(colour);
    UseBrush();
}

void ScaledCanvas::SetBrushStyle(BrushStyle style) {
    state_.brushStyle = style;
    UseBrush();
}

void ScaledCanvas::UseBrush() {
    switch (state_.brushStyle) {
    case BrushStyle::Solid:
        painter_.setBrush(ToQColor(state_.brush));
        break;
    case BrushStyle::Clear:
        painter_.setBrush(Qt::NoBrush);
        break;
    case BrushStyle::BDiagonal:
        painter_.setBrush(QBrush(HatchTile(state_.brush, ratio_)));
        break;
    }
}

// Positions are pixel centres of the logical frame, where its one-pixel lines run.
void ScaledCanvas::Line(TPoint from, TPoint to) {
    painter_.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
}

void ScaledCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    painter_.drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, double(x2) - x1 - 1, double(y2) - y1 - 1));
}

void ScaledCanvas::Polygon(std::span<const TPoint> points) {
    std::vector<QPointF> corners;
    corners.reserve(points.size());
    for (const TPoint p : points)
        corners.emplace_back(p.x + 0.5, p.y + 0.5);
    painter_.drawPolygon(corners.data(), static_cast<int>(corners.size()), Qt::OddEvenFill);
}

void ScaledCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    painter_.save();
    painter_.setPen(ToQColor(state_.font));
    painter_.setFont(frame_text::Font());
    painter_.drawText(QPointF(x, y + QFontMetricsF(frame_text::Font()).ascent()),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    painter_.restore();
}

std::int32_t ScaledCanvas::TextWidth(std::string_view text) {
    return frame_text::Width(text);
}
