#include "raster/stroked_outline.h"

#include <QPainterPathStroker>
#include <QPen>

QPainterPath StrokedOutline(const QPolygonF& polygon, int width) {
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return QPainterPathStroker(pen).createStroke(path);
}
