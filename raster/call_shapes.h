#pragma once

#include "raster/draw_call.h"
#include "raster/ellipse_pixels.h"
#include "raster/hairline.h"
#include "raster/pixel_window.h"
#include "raster/scanline_polygon.h"

#include <QPointF>
#include <optional>
#include <variant>
#include <vector>

// How a frame's lines, polygons and ellipses are coloured at a screen's pixels, `ratio` of them
// to a pixel of the frame (1 on an unscaled screen): the rules, in one place.
// - A point of the frame, a pixel, stands for that pixel's centre, at ((x + ½)·ratio, (y + ½)·
//   ratio) of the screen's pixels.
// - Lines and outlines are ScaledLineWidth pixels wide, the same all along. One pixel wide, a
//   line is a hairline without its end (hairline.h); wider, the band of that width between its
//   ends. A polygon's edges are each such a line, the wider ones reaching half their width past
//   their ends, so that they meet at the corners.
// - A polygon's inside is the pixels whose centres it holds by the alternate rule; an
//   ellipse's, those inside the ellipse through the centres of its box's outer pixels (a box
//   whose right and bottom edges are excluded), whose outline is a hairline or a ring
//   (ellipse_pixels.h).
// - The hatch keeps the frame's 8 pixels between its lines, which are as wide as a line.
// Texts are drawn by the painter (frame_drawing.h).
class CallShape {
public:
    // The ellipse an ellipse's call draws, at the screen's pixels: none where its box holds no
    // pixel.
    static std::optional<DeviceEllipse> EllipseOf(const DrawCall& call, qreal ratio);

    CallShape(const DrawCall& call, qreal ratio);

    // Colours the call's pixels that lie within the window.
    void Draw(PixelWindow& window) const;

private:
    // Lines one pixel wide, each tried only where its box meets the window: a sector's
    // outline has fifty edges, and a band of the damage crosses two or three.
    struct Hairlines {
        struct Line {
            QPointF from, to;
            double left, top, right, bottom; // around every pixel it may colour
            mutable std::optional<Hairline> steps; // found at the first band that meets it

            void Draw(QRgb colour, PixelWindow& window) const;
        };
        std::vector<Line> lines;
        QRgb colour;
    };
    // Lines wider than a pixel, each segment's quad tried only where its box meets the window,
    // and made only then: the union of a polygon's edges is the union of their quads, as they
    // are of one colour, and a band of the damage meets few of them.
    struct WideLines {
        struct Segment {
            QPointF from, to;
            double halfWidth, pastEnds; // half its width, and how far it goes on past each end
            double left, top, right, bottom; // around every pixel it may colour
            // Made at the first band that meets it, and where the last band's fill left off.
            mutable std::optional<ScanlinePolygon> quad;
            mutable ScanlinePolygon::Cursor cursor;

            void Fill(const Paint& paint, PixelWindow& window) const;
        };
        std::vector<Segment> segments;
        QRgb colour;
    };
    struct Area {
        ScanlinePolygon polygon;
        Paint paint;
        mutable ScanlinePolygon::Cursor cursor; // where the last band's fill left off
    };
    struct EllipseFill {
        DeviceEllipse ellipse;
        Paint paint;
    };
    struct EllipseOutline {
        DeviceEllipse ellipse;
        int width;
        QRgb colour;
    };
    using Piece = std::variant<Hairlines, WideLines, Area, EllipseFill, EllipseOutline>;

    static Hairlines::Line Thin(QPointF from, QPointF to);
    static WideLines::Segment WideSegment(
        QPointF from, QPointF to, double halfWidth, double pastEnds);
    void AddLine(QPointF from, QPointF to, QRgb colour);
    void AddPolygon(const DrawCall& call);
    void AddEllipse(const DrawCall& call);
    Paint Brush(const DrawCall& call) const;
    QPointF At(TPoint p) const;

    qreal ratio_;
    int lineWidth_;
    std::vector<Piece> pieces_;
};
