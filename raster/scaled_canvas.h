#pragma once

#include "platform/canvas.h"
#include "raster/painter_tools.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <optional>

// The frame drawn at a screen's own pixels where it has more than one per logical pixel, into
// an image of the screen's pixels, `ratio` of them to a logical pixel, in the frame's logical
// coordinates. Every position is the logical frame's to within a device pixel; each line and
// outline is a whole number of device pixels wide, the same all along; the hatch keeps its
// logical spacing; the labels are set at the device resolution. The Windows conventions hold
// to within a device pixel, not to the pixel as on ImageCanvas.
class ScaledCanvas final : public Canvas {
public:
    // With a background the image is cleared to it first, else drawn over as it is. The image
    // must be of Format_RGB32 and outlive the canvas.
    ScaledCanvas(QImage& image, qreal ratio, std::optional<Rgb> background = std::nullopt);

    // What is drawn from now on changes only the pixels within the region (of the image's
    // pixels), as if it were drawn on the whole image; the region is cleared to the background
    // first. The painter's pixels do not depend on its clip.
    void ClipTo(const QRegion& clip, Rgb background);

    void SetPenColor(Rgb colour) override { state_.pen = colour; }
    void SetBrushColor(Rgb colour) override { state_.SetBrushColor(colour); }
    void SetBrushStyle(BrushStyle style) override { state_.brushStyle = style; }
    void SetFontColor(Rgb colour) override { state_.font = colour; }

    void Line(TPoint from, TPoint to) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Polygon(std::span<const TPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;

private:
    template <class Draw>
    void Paint(const CallBounds& logical, ClipRects::Clipping how, Draw&& draw) {
        clip_.Paint(painter_, world_, logical.AtRatio(ratio_), how, std::forward<Draw>(draw));
    }
    void Fill(Rgb background);

    QImage& image_;
    QPainter painter_;
    qreal ratio_;
    QTransform world_; // logical pixels to the image's
    PainterTools tools_;
    ClipRects clip_;
    CanvasState state_;
};
