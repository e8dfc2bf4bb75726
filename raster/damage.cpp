#include "raster/damage.h"

#include "raster/frame_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// The longest side, in pixels, of the rectangles that cover a thin shape.
constexpr double kPiece = 16;
// A pixel around every shape: a one-pixel line or outline lies on the pixels its ends name,
// at most a pixel away from the exact figure between them.
constexpr double kSlack = 1;

struct Point {
    double x, y;
};

// The damage as tiles of 16 × 16 pixels, so that it gathers in one pass however many
// rectangles cover it, and comes out as few rectangles: a run of tiles for each row of tiles.
// A row of tiles is a few words of bits, so that a large image's tiles take little to clear.
class Tiles {
public:
    explicit Tiles(QSize size)
        : size_(size)
        , columns_((size.width() + kTile - 1) / kTile)
        , words_((columns_ + 63) / 64)
        , marked_(static_cast<std::size_t>(words_) * ((size.height() + kTile - 1) / kTile), 0)
        , extent_(static_cast<std::size_t>((size.height() + kTile - 1) / kTile), { columns_, 0 }) {
    }

    // The pixels from (left, top) to (right, bottom), both included, all within the image.
    void Add(int left, int top, int right, int bottom) {
        const int first = left / kTile, last = right / kTile; // columns, both included
        for (int row = top / kTile; row <= bottom / kTile; ++row) {
            std::uint64_t* const words = &marked_[static_cast<std::size_t>(row * words_)];
            for (int column = first; column <= last;) {
                // The columns from here to the end of this word or to the last, whichever
                // comes first, in one go.
                const int bit = column % 64, count = std::min(64 - bit, last - column + 1);
                const std::uint64_t run
                    = count == 64 ? ~std::uint64_t { 0 } : ((std::uint64_t { 1 } << count) - 1);
                words[column / 64] |= run << bit;
                column += count;
            }
            auto& [from, to] = extent_[static_cast<std::size_t>(row)];
            from = std::min(from, first);
            to = std::max(to, last + 1);
        }
    }

    QRegion Region() const {
        std::vector<QRect> runs;
        for (int row = 0; row < int(extent_.size()); ++row) {
            const auto [from, to] = extent_[static_cast<std::size_t>(row)];
            const std::uint64_t* const words = &marked_[static_cast<std::size_t>(row * words_)];
            const auto marked
                = [&](int column) { return (words[column / 64] >> (column % 64)) & 1; };
            for (int column = from; column < to;) {
                if (!marked(column)) {
                    ++column;
                    continue;
                }
                const int first = column;
                while (column < to && marked(column))
                    ++column;
                runs.push_back(QRect(first * kTile, row * kTile, (column - first) * kTile, kTile)
                    & QRect(QPoint(0, 0), size_));
            }
        }
        // Bands of one height, runs apart and in order, as a region keeps its rectangles.
        QRegion region;
        region.setRects(runs.data(), static_cast<int>(runs.size()));
        return region;
    }

private:
    static constexpr int kTile = 16;

    QSize size_;
    int columns_;
    int words_; // for each row of tiles
    std::vector<std::uint64_t> marked_;
    std::vector<std::pair<int, int>> extent_; // of each row of tiles: the marked columns
};

// Adds the pixels from (left, top) to (right, bottom), both included, that lie in the image.
void AddPixels(Tiles& region, double left, double top, double right, double bottom, QSize size) {
    const auto clamp = [](double v, int high) { return std::clamp(v, -1.0, double(high)); };
    const int l = std::max(0, int(std::floor(clamp(left - kSlack, size.width()))));
    const int t = std::max(0, int(std::floor(clamp(top - kSlack, size.height()))));
    const int r = std::min(size.width() - 1, int(std::ceil(clamp(right + kSlack, size.width()))));
    const int b
        = std::min(size.height() - 1, int(std::ceil(clamp(bottom + kSlack, size.height()))));
    if (l <= r && t <= b)
        region.Add(l, t, r, b);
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

void AddSegment(Tiles& region, Point from, Point to, QSize size) {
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
void AddTriangle(Tiles& region, Point a, Point b, Point c, QSize size) {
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

void AddPolygon(Tiles& region, const std::vector<TPoint>& points, QSize size) {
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
// last vertex over each new edge added or taken away, so only those triangles change.
void AddExtension(Tiles& region, const DrawCall& longer, std::size_t shorterSize, QSize size) {
    const auto& p = longer.points;
    const Point last = At(p.back());
    for (std::size_t k = shorterSize - 1; k < p.size() - 1; ++k)
        AddTriangle(region, last, At(p[k - 1]), At(p[k]), size);
}

bool Matches(const DrawCall& a, const DrawCall& b) {
    return a == b || Extends(a, b) || Extends(b, a);
}

} // namespace

namespace {

void AddCover(Tiles& region, const DrawCall& call, QSize size) {
    const auto& p = call.points;
    switch (call.kind) {
    case DrawCall::Kind::Line:
        AddSegment(region, At(p[0]), At(p[1]), size);
        break;
    case DrawCall::Kind::Ellipse:
        AddPixels(region, std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y),
            std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y), size);
        break;
    case DrawCall::Kind::Polygon:
        AddPolygon(region, p, size);
        break;
    case DrawCall::Kind::Text: {
        const QRect extent = frame_text::Extent(call.text);
        const double x = p[0].x, y = p[0].y;
        AddPixels(region, x + extent.left(), y + extent.top(), x + extent.right(),
            y + extent.bottom(), size);
        break;
    }
    }
}

} // namespace

QRegion Cover(const DrawCall& call, QSize size) {
    Tiles tiles(size);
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

    Tiles damage(size);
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
