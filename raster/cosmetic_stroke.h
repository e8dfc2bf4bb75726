#pragma once

#include "raster/row_ranges.h"

#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <climits>
#include <vector>

// One-pixel lines and polygon outlines as Qt's raster engine draws them with a cosmetic pen one
// pixel wide, a flat cap and no antialiasing, in an image of `image` pixels, from points at any
// fraction of a pixel. These are the pixels of its cosmetic stroker (QCosmeticStroker's aliased
// drawLine and drawPath for a polygon, in qcosmeticstroker.cpp), followed step for step with
// the image as its clip, and checked against Qt 6.4.2 by CosmeticStroke tests. The stroker's
// pixels do not depend on the painter's clip; stepped here, a line or an outline costs its
// length once, where the painter would step it again for each part of a clip.
class CosmeticStroke {
public:
    explicit CosmeticStroke(QSize image);

    // The line from `from` to `to`, as QPainter::drawLine draws it.
    void Line(QPointF from, QPointF to);
    // The outline of the closed polygon, as QPainter::drawPolygon draws it.
    void Outline(const QPolygonF& polygon);

    // The pixels drawn so far, as spans in the order of their rows.
    std::vector<Span> Spans() const;

private:
    enum Direction { None = 0, TopToBottom = 1, BottomToTop = 2, LeftToRight = 4, RightToLeft = 8 };
    enum Caps { NoCaps = 0, CapBegin = 1, CapEnd = 2 };
    struct Point {
        int x = INT_MIN, y = INT_MIN;
    };

    bool ClipLine(qreal& x1, qreal& y1, qreal& x2, qreal& y2);
    // Steps a line; true where it drew, or lay wholly outside the clip.
    bool Stroke(qreal x1, qreal y1, qreal x2, qreal y2, int caps);
    void CalculateLastPoint(qreal x1, qreal y1, qreal x2, qreal y2);
    void Put(int x, int y);

    QSize image_;
    qreal xmin_, xmax_, ymin_, ymax_;
    Direction lastDir_ = None;
    Point lastPixel_;
    bool lastAxisAligned_ = false;
    std::vector<Span> pixels_;
};
