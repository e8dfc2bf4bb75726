/*
 * Spares the painter needless state changes and limits its drawing to a clip. Pen and brush are
 * remembered and set only when they differ, while the clip is kept as rectangles from which each
 * call picks those it reaches.
 */
#include "raster/painter_tools.h"

#include <algorithm>
#include <cmath>

void PainterTools::UsePen(Rgb colour) {
    if (pen_ == colour)
        return;
    pen_ = colour;
    // Cosmetic: its width is in device pixels, whatever the painter's transform.
    QPen pen(ToQColor(colour), lineWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    painter_.setPen(pen);
}

void PainterTools::UseBrush(BrushStyle style, Rgb colour) {
    const auto brush = std::pair(style, colour);
    if (brush_ == brush)
        return;
    brush_ = brush;
    switch (style) {
    case BrushStyle::Solid:
        painter_.setBrush(ToQColor(colour));
        break;
    case BrushStyle::Clear:
        painter_.setBrush(Qt::NoBrush);
        break;
    case BrushStyle::BDiagonal:
        painter_.setBrush(QBrush(HatchTile(colour, ratio_)));
        break;
    }
}

QImage HatchTile(Rgb colour, qreal ratio) {
    const int side = std::max(8, static_cast<int>(std::lround(8 * ratio)));
    const int width = std::max(1, static_cast<int>(std::lround(ratio)));
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    const QRgb pixel = ToQRgb(colour);
    // On row y the line is at x = side − 1 − y.
    for (int y = 0; y < side; ++y)
        for (int w = 0; w < width; ++w)
            tile.setPixel((side - 1 - y + w) % side, y, pixel);
    tile.setDevicePixelRatio(side / 8.0);
    return tile;
}

ClipRects::ClipRects(QRect image)
    : image_(image)
    , rects_ { image } {
}

void ClipRects::Set(const QRegion& region) {
    rects_.clear();
    // A region wholly outside the image leaves no rectangles; as the clip still counts as set,
    // nothing is then drawn.
    for (const QRect& r : region& image_)
        rects_.push_back(r);
    clipped_ = true;
}

const std::vector<QRect>& ClipRects::Reached(const CallBounds& bounds) {
    reached_.clear();
    for (const QRect& r : rects_) {
        // Both sides are half-open, so touching edges do not count and empty bounds reach nothing.
        // The list returned is overwritten by the next call.
        if (std::max<std::int64_t>(bounds.left, r.left())
                < std::min<std::int64_t>(bounds.right, r.left() + r.width())
            && std::max<std::int64_t>(bounds.top, r.top())
                < std::min<std::int64_t>(bounds.bottom, r.top() + r.height()))
            reached_.push_back(r);
    }
    return reached_;
}
