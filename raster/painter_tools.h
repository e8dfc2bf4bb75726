#pragma once

#include "platform/canvas.h"
#include "raster/call_bounds.h"

#include <QColor>
#include <QPainter>
#include <QRegion>
#include <optional>
#include <utility>
#include <vector>

inline QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

inline QRgb ToQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// The pen and brush a canvas gives its painter: set only where they change, since most calls
// use the colours of the one before, and a painter makes its pen and brush anew on each set.
class PainterTools {
public:
    // Lines `lineWidth` device pixels wide, and the hatch at `ratio` device pixels to a pixel.
    PainterTools(QPainter& painter, int lineWidth, qreal ratio)
        : painter_(painter)
        , lineWidth_(lineWidth)
        , ratio_(ratio) { }

    void UsePen(Rgb colour);
    void UseBrush(BrushStyle style, Rgb colour);
    // The painter's pen and brush were set elsewhere.
    void Forget() {
        pen_.reset();
        brush_.reset();
    }

private:
    QPainter& painter_;
    int lineWidth_;
    qreal ratio_;
    std::optional<Rgb> pen_;
    std::optional<std::pair<BrushStyle, Rgb>> brush_;
};

// The hatch as a brush tile of device pixels whose logical size is the 8 × 8 of the hatch at
// one pixel per pixel, so that the painter lays it 1:1 where 8 × ratio is whole: lines rising
// from left to right, as wide as a line is, transparent between them.
QImage HatchTile(Rgb colour, qreal ratio);

// The rectangles of the region a canvas draws in (its clip), and the painter's drawing within
// them. The raster engine clips a filled shape's spans to one rectangle cheaply, so a disc is
// drawn once for each rectangle it reaches; a label's glyphs cost more to set out than to clip,
// so it is drawn once, clipped to the rectangles it reaches together. The whole region as the
// painter's clip would make the engine lay out spans for every row it spans at each call, which
// costs more on a large image than the drawing.
class ClipRects {
public:
    enum class Clipping { EachRectangle, Together };

    // All of `image`, unclipped.
    explicit ClipRects(QRect image);

    void Set(const QRegion& region);
    bool Clipped() const { return clipped_; }
    const std::vector<QRect>& All() const { return rects_; }
    // The rectangles that a call whose pixels lie within `bounds` reaches.
    const std::vector<QRect>& Reached(const CallBounds& bounds);

    // Runs `draw`, which colours pixels within `bounds` (of the image's pixels) only, clipped to
    // the rectangles it reaches. The painter's world transform is `world` while it draws, and
    // none while its clip is set, so that the clip is in the image's pixels.
    template <class Draw>
    void Paint(QPainter& painter, const QTransform& world, const CallBounds& bounds,
        Clipping clipping, Draw&& draw) {
        if (!clipped_) {
            draw();
            return;
        }
        Reached(bounds);
        const bool transformed = !world.isIdentity();
        const auto clipTo = [&](const auto& setClip) {
            if (transformed)
                painter.setWorldTransform(QTransform());
            setClip();
            if (transformed)
                painter.setWorldTransform(world);
            draw();
        };
        if (clipping == Clipping::Together && reached_.size() > 1) {
            // The clip's rectangles, in the order a region keeps them, make a region as they are.
            QRegion region;
            region.setRects(reached_.data(), static_cast<int>(reached_.size()));
            clipTo([&] { painter.setClipRegion(region); });
            return;
        }
        for (const QRect& r : reached_)
            clipTo([&] { painter.setClipRect(r); });
    }

private:
    QRect image_;
    std::vector<QRect> rects_;
    std::vector<QRect> reached_; // those a call of the painter reaches
    bool clipped_ = false;
};
