#pragma once

#include <QPainterPath>
#include <QPolygonF>

// The outline of the closed polygon (in the image's pixels) as the raster engine strokes it with
// a cosmetic pen `width` pixels wide, flat caps and miter joins, as a path to fill: the engine
// strokes an outline so and fills what it makes. Made once, it can be filled within one part of
// the image after another, where the painter would stroke it again for each.
QPainterPath StrokedOutline(const QPolygonF& polygon, int width);
