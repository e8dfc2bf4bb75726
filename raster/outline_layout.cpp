/*
 * Turns a polygon's edges into clipped spans and sorts them by row. One direction is carried
 * through the edges in order, since an edge doubling back on the last can gain a pixel.
 */
#include "raster/outline_layout.h"

#include "raster/line_fit.h"
#include "raster/line_pixels.h"
#include "raster/polygon_edges.h"

RowRanges LayOutOutline(std::span<const TPoint> polygon, QRgb colour, QSize image) {
    std::vector<Span> spans;
    LineDirection direction;
    ForEachEdge(polygon, [&](TPoint a, TPoint b) {
        ClampAxisLine(a, b, image);
        ForEachLineRun(
            a, b, LeftOut::LowerRightEnd, image.width(), image.height(),
            [&](int y, int x0, int x1) {
                spans.push_back({ y, x0, x1 });
            },
            &direction);
    });
    return Bucket(std::move(spans), colour);
}
