#include "raster/hatch_layout.h"

#include "raster/polygon_edges.h"

#include <algorithm>
#include <cmath>
#include <utility>

RowRanges LayOutHatch(std::span<const TPoint> points, QRgb colour, QSize image) {
    const auto [lowest, highest] = std::minmax_element(
        points.begin(), points.end(), [](TPoint a, TPoint b) { return a.y < b.y; });
    const int top = std::max(0, lowest->y);
    const int bottom = std::min(image.height(), highest->y);
    if (top >= bottom)
        return RowRanges::Empty(colour, true);

    // Rows whose centre y + 0.5 lies in [a.y, b.y) of an edge from a (upper) to b (lower).
    struct Crossing {
        int y;
        double x;
    };
    std::vector<Crossing> crossings;
    ForEachEdge(points, [&](TPoint a, TPoint b) {
        if (a.y == b.y)
            return;
        if (a.y > b.y)
            std::swap(a, b);
        const double slope = double(b.x - a.x) / (b.y - a.y);
        for (int y = std::max(top, a.y); y < std::min(bottom, b.y); ++y)
            crossings.push_back({ y, a.x + (y + 0.5 - a.y) * slope });
    });
    const std::vector<int> start = SortIntoRows(crossings, top, bottom - top);

    // Pixels whose centre x + 0.5 lies in [left, right) of a pair of crossings.
    const auto column = [&](double crossing) {
        return static_cast<int>(std::clamp(std::ceil(crossing - 0.5), 0.0, double(image.width())));
    };
    RowRanges hatch { top, {}, {}, colour, true };
    hatch.rowStart.reserve(start.size());
    hatch.ranges.reserve(crossings.size());
    for (int row = 0; row < bottom - top; ++row) {
        hatch.rowStart.push_back(static_cast<int>(hatch.ranges.size()));
        const auto first = crossings.begin() + start[row];
        const auto last = crossings.begin() + start[row + 1];
        std::sort(first, last, [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        for (auto crossing = first; crossing + 1 < last; crossing += 2) {
            hatch.ranges.push_back(column(crossing->x));
            hatch.ranges.push_back(column((crossing + 1)->x));
        }
    }
    hatch.rowStart.push_back(static_cast<int>(hatch.ranges.size()));
    return hatch;
}
