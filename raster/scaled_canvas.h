#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QPainter>

// The frame drawn at a screen's own pixels where it has more than one per logical pixel: an
// image whose device pixel ratio is that of the screen, drawn in the frame's logical
// coordinates. Every position is the logical frame's to within a device pixel; each line and
// outline is a whole number of device pixels wide, the same all along; the hatch keeps its
// logical spacing; the labels are set at the device resolution. The Windows conventions hold
// to within a device pixel, not to the pixel as on ImageCanvas.
class ScaledCanvas final : public Canvas {
public:
    // Clears the image to the background.
    ScaledCanvas(QImage& image, Rgb background);

    void SetPenColor(Rgb colour) override;
    void SetBrushColor(Rgb colour) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetFontColor(Rgb colour) override { state_.font = colour; }

    void Line(TPoint from, TPoint to) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Polygon(std::span<const TPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;

    // The width of lines and outlines in device pixels at this ratio.
    static int LineWidth(qreal devicePixelRatio);

private:
    void UseBrush();

    QPainter painter_;
    qreal ratio_;
    CanvasState state_;
};
