#pragma once

#include "platform/canvas.h"

#include <QPainter>
#include <QPolygonF>
#include <vector>

// A canvas that draws a frame as shapes rather than pixels, on any painter (a vector file's, to
// be printed at any size): each call becomes the line, ellipse, polygon or text it stands for,
// placed where the Windows conventions put its pixels (a pixel's centre at its coordinates plus
// a half), one pixel wide, so that the drawing at one unit per pixel covers the frame's pixels
// to within a pixel at the edges.
class VectorCanvas final : public Canvas {
public:
    // The painter must outlive the canvas.
    explicit VectorCanvas(QPainter& painter);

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
    // Fills the closed outline with the brush, and outlines it with the pen.
    void Shape(const QPolygonF& outline, const QPainterPath& path);

    QPainter& painter_;
    CanvasState state_;
};

// The segments of the hatch within a closed outline (alternate rule), as a path of separate
// lines: the lines x + y = 8k (k whole) of the hatch a pixel canvas lays from the image's
// corner, whose pixels are those with x + y + 1 a multiple of 8.
QPainterPath HatchWithin(const QPolygonF& outline);
