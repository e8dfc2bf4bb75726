/*
 * Turns closed contours into the runs of pixels they cover, rounding as the raster engine does.
 * Points are rounded to 1/64 pixel, each edge becomes lines over a range of rows, and a sweep down
 * the rows steps those lines and fills between their crossings. Edges are cut at the image's sides
 * before the sweep, which does no clipping itself. Spans come out by row and then left to right,
 * the order ScaledCanvas::ApplySpans() searches in.
 */
#include "raster/scan_converter.h"

#include <QtMath>
#include <algorithm>
#include <cstdint>

namespace {

// The engine's coordinates: 26.6 fixed point for points, 16.16 for positions along rows.
using Fixed = std::int64_t;
constexpr Fixed kHalf = 32768;
constexpr double kCoordinateLimit = (1 << 15) - 1;

struct Vector {
    std::int64_t x, y; // 26.6
};

Fixed FromPos(std::int64_t v) {
    return v * (1 << 10);
}

Fixed FromInt(int v) {
    return Fixed(v) * (1 << 16);
}

// The shift rounds down, so -0.5 becomes -1, where a division would give 0.
int ToInt(Fixed v) {
    return static_cast<int>(v >> 16);
}

Fixed Multiply(Fixed x, Fixed y) {
    return Fixed((static_cast<long long>(x) * static_cast<long long>(y)) >> 16);
}

// An edge, or part of one, as the sweep steps it: x is the crossing at the current row's centre
// plus half a pixel, so that ToInt() rounds it. Both top and bottom are included.
struct Line {
    Fixed x, delta;
    int top, bottom;
    int winding;
};

class Converter {
public:
    Converter(int top, int bottom, int left, int right)
        : top_(top)
        , bottom_(bottom)
        , leftFP_(FromInt(left))
        , rightFP_(FromInt(right + 1)) { }

    void MergeLine(Vector a, Vector b);
    const std::vector<Line>& Lines() const { return lines_; }

private:
    // True when the whole edge has been added as lines along the side. False when xFP, iTop and
    // iBottom, perhaps changed, hold a part the caller must still clip or add.
    bool Clip(Fixed& xFP, int& iTop, int& iBottom, Fixed slopeFP, Fixed edgeFP, int winding);

    int top_, bottom_;
    Fixed leftFP_, rightFP_;
    std::vector<Line> lines_;
};

// Where the edge crosses the clip's left or right side, the part beyond it goes on as a line
// along the side, which counts for the fill rule and covers nothing.
bool Converter::Clip(
    Fixed& xFP, int& iTop, int& iBottom, Fixed slopeFP, Fixed edgeFP, int winding) {
    const bool right = edgeFP == rightFP_;
    if (xFP == edgeFP) {
        if ((slopeFP > 0) ^ right)
            return false;
        lines_.push_back({ edgeFP, 0, iTop, iBottom, winding });
        return true;
    }
    const Fixed lastFP = xFP + slopeFP * (iBottom - iTop);
    if (lastFP == edgeFP) {
        if ((slopeFP < 0) ^ right)
            return false;
        lines_.push_back({ edgeFP, 0, iTop, iBottom, winding });
        return true;
    }
    if ((lastFP < edgeFP) ^ (xFP < edgeFP)) {
        const Fixed deltaY = Fixed((edgeFP - xFP) / (slopeFP * (1. / 65536.)));
        if ((xFP < edgeFP) ^ right) {
            // The top part lies beyond the side.
            const int iHeight = ToInt(deltaY + 1);
            // With xFP at -2.5, a slope of 1 and the left side at 0, iHeight is 2: rows iTop to
            // iTop + 2 go to the side, and the edge goes on from iTop + 3 at 0.5.
            const int iMiddle = iTop + iHeight;
            lines_.push_back({ edgeFP, 0, iTop, iMiddle, winding });
            if (iMiddle == iBottom)
                return true;
            xFP += slopeFP * (iHeight + 1);
            iTop = iMiddle + 1;
        } else {
            // The bottom part does.
            const int iHeight = ToInt(deltaY);
            const int iMiddle = iTop + iHeight;
            if (iMiddle != iBottom) {
                lines_.push_back({ edgeFP, 0, iMiddle + 1, iBottom, winding });
                iBottom = iMiddle;
            }
        }
        return false;
    }
    if ((xFP < edgeFP) ^ right) {
        lines_.push_back({ edgeFP, 0, iTop, iBottom, winding });
        return true;
    }
    return false;
}

void Converter::MergeLine(Vector a, Vector b) {
    int winding = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        winding = -1;
    }
    // A row counts when its centre lies past a.y and up to b.y inclusive, so edges joined at a
    // corner on a centre do not both count that row. From 32 to 96 that is row 1 alone. A level
    // edge always leaves below, before the slope would divide by zero.
    int iTop = std::max(top_, int((a.y + 32) >> 6));
    int iBottom = std::min(bottom_, int((b.y - 32) >> 6));
    if (iTop > iBottom)
        return;
    const Fixed aFP = kHalf + FromPos(a.x);
    if (b.x == a.x) {
        lines_.push_back({ std::clamp(aFP, leftFP_, rightFP_), 0, iTop, iBottom, winding });
        return;
    }
    const qreal slope = (b.x - a.x) / qreal(b.y - a.y);
    const Fixed slopeFP = Fixed(slope * 65536.);
    // Starting n rows lower adds exactly n times slopeFP, the same as stepping there, so a cut at
    // top_ shifts no crossing.
    Fixed xFP = aFP + Multiply(slopeFP, FromInt(iTop) + kHalf - FromPos(a.y));
    if (Clip(xFP, iTop, iBottom, slopeFP, leftFP_, winding))
        return;
    if (Clip(xFP, iTop, iBottom, slopeFP, rightFP_, winding))
        return;
    lines_.push_back({ xFP, slopeFP, iTop, iBottom, winding });
}

} // namespace

std::optional<std::vector<Span>> ScanConvert(
    std::span<const QPolygonF> contours, Qt::FillRule rule, QSize image, int top, int bottom) {
    // The outline on the engine's grid, each contour closed.
    std::vector<std::vector<Vector>> outline;
    std::int64_t minY = 0, maxY = 0;
    bool first = true;
    for (const QPolygonF& contour : contours) {
        if (contour.isEmpty())
            continue;
        std::vector<Vector>& points = outline.emplace_back();
        QPolygonF closed = contour;
        if (closed.last() != closed.first())
            closed << closed.first();
        for (const QPointF& p : closed) {
            // A point off the grid gives nullopt, while an empty result means nothing is covered.
            // Polygon() dereferences the result, so it asks WithinScanRange() first.
            if (std::abs(p.x()) > kCoordinateLimit || std::abs(p.y()) > kCoordinateLimit)
                return std::nullopt;
            const Vector v { qRound(p.x() * 64), qRound(p.y() * 64) };
            points.push_back(v);
            minY = first ? v.y : std::min(minY, v.y);
            maxY = first ? v.y : std::max(maxY, v.y);
            first = false;
        }
    }
    std::vector<Span> spans;
    std::size_t pointCount = 0;
    for (const auto& points : outline)
        pointCount += points.size();
    if (pointCount < 3)
        return spans;
    // The engine's clip is the image (and the rows asked for, which move no pixel).
    const int iTopBound = std::max(top, int((minY + 32) >> 6));
    const int iBottomBound = std::min({ bottom - 1, image.height() - 1, int((maxY - 32) >> 6) });
    if (iTopBound > iBottomBound)
        return spans;
    Converter converter(iTopBound, iBottomBound, 0, image.width() - 1);
    for (const auto& points : outline)
        for (std::size_t j = 0; j + 1 < points.size(); ++j)
            converter.MergeLine(points[j], points[j + 1]);

    // Row by row, the edges' crossings in order, and between them the runs the fill rule fills.
    std::vector<Line> lines = converter.Lines();
    std::sort(
        lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
    // Winding fills wherever the count is not zero, the other rule where it is odd. Crossings at
    // 2, 4, 6 and 8 turning +1, +1, -1, -1 give 2-4, 4-6 and 6-8 by the first, 2-4 and 6-8 by the
    // second.
    const int mask = rule == Qt::WindingFill ? ~0 : 1;
    std::vector<std::pair<int, int>> crossings;
    std::size_t next = 0;
    // These point into lines, which must not grow or be reordered from here on.
    std::vector<Line*> active;
    for (int y = lines.empty() ? iBottomBound + 1 : lines.front().top; y <= iBottomBound; ++y) {
        for (; next < lines.size() && lines[next].top == y; ++next)
            active.push_back(&lines[next]);
        crossings.clear();
        for (Line* line : active) {
            crossings.emplace_back(ToInt(line->x), line->winding);
            line->x += line->delta;
        }
        // Crossings at the same x may come in either order, since the empty run between them is
        // dropped.
        std::sort(crossings.begin(), crossings.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        int x = 0, winding = 0;
        for (const auto& [at, turn] : crossings) {
            if ((winding & mask) != 0 && at > x)
                spans.push_back({ y, x, at });
            x = at;
            winding += turn;
        }
        std::erase_if(active, [y](const Line* line) { return line->bottom == y; });
    }
    return spans;
}

// The margin leaves room for a stroke around the corners: with 4, a coordinate of 32763 passes and
// 32764 does not.
bool WithinScanRange(const QPolygonF& polygon, qreal margin) {
    return std::all_of(polygon.begin(), polygon.end(), [&](const QPointF& p) {
        return std::abs(p.x()) + margin <= kCoordinateLimit
            && std::abs(p.y()) + margin <= kCoordinateLimit;
    });
}
