#pragma once

#include "canvas/canvas.h"

#include <QByteArray>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
#include <QString>

// A canvas that writes a frame as an SVG drawing, for printing at any size: each call becomes
// the line, ellipse, polygon or text it stands for, placed where the Windows conventions put
// its pixels (a pixel's centre at its coordinates plus a half), one pixel wide, so that the
// drawing at one unit per pixel covers the frame's pixels to within a pixel at the edges. A
// hatch is its lines, cut at the shape's outline.
class SvgCanvas final : public StatefulCanvas {
public:
    void Line(TPoint from, TPoint to) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Polygon(std::span<const TPoint> points) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;

    // The SVG file of what was drawn, `size` pixels of the frame large, on the background.
    QByteArray Document(QSize size, Rgb background, const QString& title) const;

private:
    // The brush's fill (none for a hatch, which is drawn first) and the pen's outline.
    QString Paint() const;
    void Hatch(const QPolygonF& outline);

    QString body_;
};

// The hatch's lines within a closed outline (alternate rule): the lines x + y = 8k + 1 (k whole)
// through the centres of the pixels a pixel canvas hatches, those whose x + y is a multiple
// of 8.
QPainterPath HatchWithin(const QPolygonF& outline);
