#include "raster/damage.h"

#include "raster/call_bounds.h"
#include "raster/damage_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// The longest side, in pixels, of the rectangles that cover a thin shape.
constexpr double kPiece = 16;
constexpr double kSlack = kLineSlack;

struct Point {
    double x, y;
};

// Adds the pixels from (left, top) to (right, bottom), both included, that lie in the image.
void AddPixels(
    DamageTiles& region, double left, double top, double right, double bottom, QSize size) {
    const auto clamp = [](double v, int high) { return std::clamp(v, -1.0, double(high)); };
    const int l = std::max(0, int(std::floor(clamp(left - kSlack, size.width()))));
    const int t = std::max(0, int(std::floor(clamp(top - kSlack, size.height()))));
    const int r = std::min(size.width() - 1, int(std::ceil(clamp(right + kSlack, size.width()))));
    const int b
        = std::min(size.height() - 1, int(std::ceil(clamp(bottom + kSlack, size.height()))));
    if (l <= r && t <= b)
        region.Add(l, t, r, b);
}

// Adds the call's box, which holds its slack.
void AddBox(DamageTiles& region, const CallBounds& box, QSize size) {
    const auto clamp = [](std::int64_t v, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, high));
    };
    const int l = clamp(box.left, size.width()), r = clamp(box.right, size.width());
    const int t = clamp(box.top, size.height()), b = clamp(box.bottom, size.height());
    if (l < r && t < b)
        region.Add(l, t, r - 1, b - 1);
}

// The part of the segment within the image (with slack), if any (Liang and Barsky's clipping).
std::optional<std::pair<Point, Point>> Clipped(Point a, Point b, QSize size) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const auto keep = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    const double low = -2 * kSlack, right = size.width() + 2 * kSlack,
                 bottom = size.height() + 2 * kSlack;
    if (!keep(-dx, a.x - low) || !keep(dx, right - a.x) || !keep(-dy, a.y - low)
        || !keep(dy, bottom - a.y))
        return std::nullopt;
    return std::pair { Point { a.x + t0 * dx, a.y + t0 * dy },
        Point { a.x + t1 * dx, a.y + t1 * dy } };
}

void AddSegment(DamageTiles& region, Point from, Point to, QSize size) {
    const auto part = Clipped(from, to, size);
    if (!part)
        return;
    const auto [a, b] = *part;
    const double length = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    const int pieces = std::max(1, int(std::ceil(length / kPiece)));
    Point start = a;
    for (int i = 1; i <= pieces; ++i) {
        const double t = double(i) / pieces;
        const Point end { a.x + t * (b.x - a.x), a.y + t * (b.y - a.y) };
        AddPixels(region, std::min(start.x, end.x), std::min(start.y, end.y),
            std::max(start.x, end.x), std::max(start.y, end.y), size);
        start = end;
    }
}

// The triangle, outline and inside, in bands of rows, each as wide as the triangle is there.
void AddTriangle(DamageTiles& region, Point a, Point b, Point c, QSize size) {
    const double top = std::max(0.0, std::floor(std::min({ a.y, b.y, c.y })));
    const double bottom = std::min(double(size.height()), std::ceil(std::max({ a.y, b.y, c.y })));
    const Point edges[3][2] = { { a, b }, { b, c }, { c, a } };
    for (double y0 = top; y0 <= bottom; y0 += kPiece) {
        const double y1 = std::min(bottom, y0 + kPiece);
        double left = HUGE_VAL, right = -HUGE_VAL;
        for (const auto& [p, q] : edges) {
            // The edge's part within the band of rows y0 … y1.
            const double dy = q.y - p.y;
            double t0 = 0, t1 = 1;
            if (dy == 0) {
                if (p.y < y0 || p.y > y1)
                    continue;
            } else {
                t0 = std::clamp((y0 - p.y) / dy, 0.0, 1.0);
                t1 = std::clamp((y1 - p.y) / dy, 0.0, 1.0);
                if (t0 > t1)
                    std::swap(t0, t1);
                const double mid = p.y + (t0 + t1) / 2 * dy;
                if (mid < y0 || mid > y1)
                    continue;
            }
            for (const double t : { t0, t1 }) {
                const double x = p.x + t * (q.x - p.x);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (left <= right)
            AddPixels(region, left, y0, right, y1, size);
    }
}

Point At(TPoint p) {
    return { double(p.x), double(p.y) };
}

void AddPolygon(DamageTiles& region, const std::vector<TPoint>& points, QSize size) {
    if (points.size() == 1) {
        AddPixels(region, points[0].x, points[0].y, points[0].x, points[0].y, size);
        return;
    }
    if (points.size() == 2) {
        AddSegment(region, At(points[0]), At(points[1]), size);
        return;
    }
    // The fan of triangles from the first vertex covers the polygon and each of its edges.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        AddTriangle(region, At(points[0]), At(points[i]), At(points[i + 1]), size);
}

// A sector that has taken more points: the same polygon with new vertices before its last.
bool Extends(const DrawCall& longer, const DrawCall& shorter) {
    const auto& l = longer.points;
    const auto& s = shorter.points;
    return longer.kind == DrawCall::Kind::Polygon && shorter.kind == DrawCall::Kind::Polygon
        && longer.pen == shorter.pen && longer.brush == shorter.brush
        && longer.brushStyle == shorter.brushStyle && s.size() >= 2 && l.size() > s.size()
        && l.back() == s.back() && std::equal(s.begin(), s.end() - 1, l.begin());
}

// By the alternate rule, the longer polygon is the shorter one with the triangles from its
// last vertex over each new edge added or taken away, so only those triangles change; and the
// closing edge, from the last vertex back to the first, which the outline steps as it follows
// the edge before it: where that edge turns, the closing edge can move by a pixel.
void AddExtension(
    DamageTiles& region, const DrawCall& longer, std::size_t shorterSize, QSize size) {
    const auto& p = longer.points;
    const Point last = At(p.back());
    for (std::size_t k = shorterSize - 1; k < p.size() - 1; ++k)
        AddTriangle(region, last, At(p[k - 1]), At(p[k]), size);
    AddSegment(region, last, At(p.front()), size);
}

bool Matches(const DrawCall& a, const DrawCall& b) {
    return a == b || Extends(a, b) || Extends(b, a);
}

} // namespace

namespace {

void AddCover(DamageTiles& region, const DrawCall& call, QSize size) {
    const auto& p = call.points;
    switch (call.kind) {
    case DrawCall::Kind::Line:
        AddSegment(region, At(p[0]), At(p[1]), size);
        break;
    case DrawCall::Kind::Polygon:
        AddPolygon(region, p, size);
        break;
    case DrawCall::Kind::Ellipse:
    case DrawCall::Kind::Text:
        AddBox(region, Bounds(call), size);
        break;
    }
}

} // namespace

QRegion Cover(const DrawCall& call, QSize size) {
    DamageTiles tiles(size);
    AddCover(tiles, call, size);
    return tiles.Region();
}

// The calls both lists make in the same order (their longest common sequence, a sector that
// grew counting as the same call) draw the same pixels in both frames, but for a grown
// sector's new strip; every other call's pixels are damage.
QRegion Damage(const DisplayList& before, const DisplayList& now, QSize size) {
    const auto& a = before.Calls();
    const auto& b = now.Calls();
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::size_t> common((n + 1) * (m + 1), 0);
    const auto at
        = [&](std::size_t i, std::size_t j) -> std::size_t& { return common[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j)
                = Matches(a[i], b[j]) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));

    DamageTiles damage(size);
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && Matches(a[i], b[j]) && at(i, j) == at(i + 1, j + 1) + 1) {
            // Matched calls of different lengths are a sector and the same sector grown.
            const auto [shorter, longer]
                = std::minmax(a[i], b[j], [](const DrawCall& x, const DrawCall& y) {
                      return x.points.size() < y.points.size();
                  });
            if (shorter.points.size() < longer.points.size())
                AddExtension(damage, longer, shorter.points.size(), size);
            ++i;
            ++j;
        } else if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j))) {
            AddCover(damage, b[j++], size);
        } else {
            AddCover(damage, a[i++], size);
        }
    }
    return damage.Region();
}

QRegion DamageAtRatio(const QRegion& damage, qreal ratio, QSize size) {
    if (ratio == 1)
        return damage;
    const int grow = static_cast<int>(std::ceil(ScaledReach(ratio) / ratio)) + 1;
    QRegion grown;
    for (const QRect& r : damage)
        grown += r.adjusted(-grow, -grow, grow, grow);
    return grown & QRect(QPoint(), size);
}
