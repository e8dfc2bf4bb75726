#pragma once

#include "platform/canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>

// The frame's font: "Verdana" at the drawing library's default of 8 points, which is 11 pixels
// at 96 dots per inch. Where Verdana is missing, the font system picks its substitute.
QFont FrameFont();

// A canvas over a QImage that keeps the Windows drawing conventions, without antialiasing of
// shapes, so that every pixel of a line, ellipse or polygon has exactly the colour asked for.
class ImageCanvas final : public Canvas {
public:
    // The image must be of Format_RGB32 and not null; it must outlive the canvas.
    explicit ImageCanvas(QImage& image);

    void SetPenColor(Rgb colour) override;
    void SetBrushColor(Rgb colour) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetFontColor(Rgb colour) override;

    void Line(TPoint from, TPoint to) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Polygon(std::span<const TPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;

private:
    void UsePen(Rgb colour);
    void UseBrush();
    void FillHatch(std::span<const TPoint> points);

    QImage& image_;
    QPainter painter_;
    Rgb pen_ { 0, 0, 0 };
    Rgb brush_ { 255, 255, 255 };
    BrushStyle brushStyle_ = BrushStyle::Solid;
    Rgb font_ { 0, 0, 0 };
};
