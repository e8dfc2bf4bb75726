#include "raster/damage.h"

#include "raster/call_bounds.h"
#include "raster/call_shapes.h"
#include "raster/damage_tiles.h"
#include "raster/device_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// The rows of a line or a triangle covered by one box as wide as the shape is there: a row of
// tiles.
constexpr int kTileRows = DamageTiles::kTileHeight;

struct Point {
    double x, y;
};

// Gathers the pixels that calls cover, at the pixels of the image the frame is drawn into: at
// one pixel per pixel a call's points name pixels, and a one-pixel line lies on them or beside
// them; on a scaled screen they are the centres of the frame's pixels there, and the pixels a
// line colours lie as far from it as half its width and a pixel, those of a polygon's outline
// as far as its joins reach (ScaledReach).
class Covering {
public:
    Covering(QSize size, qreal ratio)
        : ratio_(ratio)
        , lineWidth_(ScaledLineWidth(ratio))
        , lineSlack_(ratio == 1 ? kLineSlack : (lineWidth_ + 1) / 2 + 1)
        , outlineSlack_(ratio == 1 ? kLineSlack : ScaledReach(ratio))
        , size_(DeviceSize(size, ratio))
        , tiles_(size_) { }

    void AddCall(const DrawCall& call);
    // The new strips of a sector that grew from `shorterSize` points to `longer`.
    void AddExtension(const DrawCall& longer, std::size_t shorterSize);
    QRegion Region() const { return tiles_.Region(); }

private:
    Point At(TPoint p) const {
        if (ratio_ == 1)
            return { double(p.x), double(p.y) };
        return { (p.x + 0.5) * ratio_, (p.y + 0.5) * ratio_ };
    }
    // Each shape is added with its slack: how far beyond it its pixels may lie.
    void AddPixels(double left, double top, double right, double bottom, double slack);
    void AddBox(const CallBounds& box);
    std::optional<std::pair<Point, Point>> Clipped(Point a, Point b, double slack) const;
    // Calls extent(y0, y1) for the columns [left, right] the shape, lying from row `low` to
    // row `high`, passes through between y0 and y1.
    template <class Extent> void AddRows(double low, double high, double slack, Extent&& extent);
    void AddSegment(Point from, Point to, double slack);
    void AddTriangle(Point a, Point b, Point c);
    void AddPolygon(const std::vector<TPoint>& points);
    void AddEllipse(const DrawCall& call);

    qreal ratio_;
    int lineWidth_;
    double lineSlack_; // a line's
    double outlineSlack_; // a polygon's, whose outline's joins reach further
    QSize size_; // of the image
    DamageTiles tiles_;
};

// Adds the pixels from (left, top) to (right, bottom), both included, with the slack, that lie
// in the image.
void Covering::AddPixels(double left, double top, double right, double bottom, double slack) {
    const auto clamp = [](double v, int high) { return std::clamp(v, -1.0, double(high)); };
    const int l = std::max(0, int(std::floor(clamp(left - slack, size_.width()))));
    const int t = std::max(0, int(std::floor(clamp(top - slack, size_.height()))));
    const int r = std::min(size_.width() - 1, int(std::ceil(clamp(right + slack, size_.width()))));
    const int b
        = std::min(size_.height() - 1, int(std::ceil(clamp(bottom + slack, size_.height()))));
    if (l <= r && t <= b)
        tiles_.Add(l, t, r, b);
}

// Adds the box, which holds its slack.
void Covering::AddBox(const CallBounds& box) {
    const auto clamp = [](std::int64_t v, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, high));
    };
    const int l = clamp(box.left, size_.width()), r = clamp(box.right, size_.width());
    const int t = clamp(box.top, size_.height()), b = clamp(box.bottom, size_.height());
    if (l < r && t < b)
        tiles_.Add(l, t, r - 1, b - 1);
}

// The part of the segment within the image (with slack), if any (Liang and Barsky's clipping).
std::optional<std::pair<Point, Point>> Covering::Clipped(Point a, Point b, double slack) const {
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
    const double low = -2 * slack, right = size_.width() + 2 * slack,
                 bottom = size_.height() + 2 * slack;
    if (!keep(-dx, a.x - low) || !keep(dx, right - a.x) || !keep(-dy, a.y - low)
        || !keep(dy, bottom - a.y))
        return std::nullopt;
    return std::pair { Point { a.x + t0 * dx, a.y + t0 * dy },
        Point { a.x + t1 * dx, a.y + t1 * dy } };
}

// Row of tiles by row of tiles: in each, the columns the shape passes through from the slack
// above its rows to the slack below them, and the slack either side. A long slanted line is
// then one box for each row of tiles, none reaching into the next.
template <class Extent>
void Covering::AddRows(double low, double high, double slack, Extent&& extent) {
    const int first = std::max(0, int(std::floor(std::max(-1.0, low - slack))));
    const int last = std::min(
        size_.height() - 1, int(std::ceil(std::min(double(size_.height()), high + slack))));
    for (int top = first - first % kTileRows; top <= last; top += kTileRows) {
        const int rowsFrom = std::max(top, first), rowsTo = std::min(top + kTileRows - 1, last);
        const auto [left, right]
            = extent(std::max(low, rowsFrom - slack), std::min(high, rowsTo + slack));
        if (!(left <= right))
            continue;
        const int l = std::max(0, int(std::floor(std::max(-1.0, left - slack))));
        const int r = std::min(
            size_.width() - 1, int(std::ceil(std::min(double(size_.width()), right + slack))));
        if (l <= r)
            tiles_.Add(l, rowsFrom, r, rowsTo);
    }
}

void Covering::AddSegment(Point from, Point to, double slack) {
    const auto part = Clipped(from, to, slack);
    if (!part)
        return;
    // Named rather than bound, so that the lambdas below can capture them on every compiler.
    const Point a = part->first, b = part->second;
    const auto xAt = [&](double y) { return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y); };
    AddRows(std::min(a.y, b.y), std::max(a.y, b.y), slack, [&](double y0, double y1) {
        if (y0 > y1)
            return std::pair(HUGE_VAL, -HUGE_VAL);
        const double x0 = a.y == b.y ? a.x : xAt(y0), x1 = a.y == b.y ? b.x : xAt(y1);
        return std::pair(std::min(x0, x1), std::max(x0, x1));
    });
}

// The triangle, outline and inside.
void Covering::AddTriangle(Point a, Point b, Point c) {
    const Point edges[3][2] = { { a, b }, { b, c }, { c, a } };
    // The columns the edges pass through between the rows y0 and y1.
    const auto extent = [&](double y0, double y1) {
        double left = HUGE_VAL, right = -HUGE_VAL;
        for (const auto& [p, q] : edges) {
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
        return std::pair(left, right);
    };
    AddRows(std::min({ a.y, b.y, c.y }), std::max({ a.y, b.y, c.y }), outlineSlack_, extent);
}

void Covering::AddPolygon(const std::vector<TPoint>& points) {
    if (points.size() == 1) {
        const Point p = At(points[0]);
        AddPixels(p.x, p.y, p.x, p.y, outlineSlack_);
        return;
    }
    if (points.size() == 2) {
        AddSegment(At(points[0]), At(points[1]), outlineSlack_);
        return;
    }
    // The fan of triangles from the first vertex covers the polygon and each of its edges.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        AddTriangle(At(points[0]), At(points[i]), At(points[i + 1]));
}

// An ellipse's outline, and its inside where it is filled: row of tiles by row of tiles, the
// columns its curve passes through, each side, where it is not filled, so that the orbit of a
// large screen costs the pixels along it rather than its box of millions. Its pixels lie within
// half a line's width of the curve (ellipse_pixels.h), or within a pixel where that is one.
void Covering::AddEllipse(const DrawCall& call) {
    const std::optional<DeviceEllipse> found = CallShape::EllipseOf(call, ratio_);
    if (!found)
        return; // no pixel
    const DeviceEllipse e = *found;
    // Half the chord at `offset` from the centre, down or up: none at or beyond the half axis,
    // and so none at all across an ellipse of no height (whose curve is the chord through its
    // centre, which `outer` gives).
    const auto halfChord = [&](double offset) {
        const double t = std::abs(offset) < e.b ? std::abs(offset) / e.b : 1;
        return e.a * std::sqrt(1 - t * t);
    };
    // The curve between the rows y0 and y1, each side: from the chord nearest the centre out.
    const auto outer = [&](double y0, double y1) {
        return y0 <= e.cy && e.cy <= y1
            ? e.a
            : halfChord(std::min(std::abs(y0 - e.cy), std::abs(y1 - e.cy)));
    };
    const auto inner = [&](double y0, double y1) {
        return halfChord(std::max(std::abs(y0 - e.cy), std::abs(y1 - e.cy)));
    };
    const double slack = (lineWidth_ == 1 ? 1 : lineWidth_ / 2.0) + 1;
    const double low = e.cy - e.b, high = e.cy + e.b;
    if (call.brushStyle != BrushStyle::Clear) {
        AddRows(low, high, slack, [&](double y0, double y1) {
            const double half = outer(y0, y1);
            return std::pair(e.cx - half, e.cx + half);
        });
        return;
    }
    AddRows(low, high, slack, [&](double y0, double y1) {
        return std::pair(e.cx - outer(y0, y1), e.cx - inner(y0, y1));
    });
    AddRows(low, high, slack, [&](double y0, double y1) {
        return std::pair(e.cx + inner(y0, y1), e.cx + outer(y0, y1));
    });
}

void Covering::AddCall(const DrawCall& call) {
    const auto& p = call.points;
    switch (call.kind) {
    case DrawCall::Kind::Line:
        AddSegment(At(p[0]), At(p[1]), lineSlack_);
        break;
    case DrawCall::Kind::Polygon:
        AddPolygon(p);
        break;
    case DrawCall::Kind::Ellipse:
        AddEllipse(call);
        break;
    case DrawCall::Kind::Text:
        AddBox(BoundsOf(call).AtRatio(ratio_));
        break;
    }
}

// By the alternate rule, the longer polygon is the shorter one with the triangles from its
// last vertex over each new edge added or taken away, so only those triangles change, and the
// outline only along their edges: each edge is drawn on its own, whatever the others are.
void Covering::AddExtension(const DrawCall& longer, std::size_t shorterSize) {
    const auto& p = longer.points;
    const Point last = At(p.back());
    for (std::size_t k = shorterSize - 1; k < p.size() - 1; ++k)
        AddTriangle(last, At(p[k - 1]), At(p[k]));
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

bool Matches(const DrawCall& a, const DrawCall& b) {
    return a == b || Extends(a, b) || Extends(b, a);
}

} // namespace

// The calls both lists make in the same order (their longest common sequence, a sector that
// grew counting as the same call) draw the same pixels in both frames, but for a grown
// sector's new strip; every other call's pixels are damage.
QRegion Damage(const DisplayList& before, const DisplayList& now, QSize size, qreal ratio) {
    return Damage(std::span(before.Calls()), std::span(now.Calls()), size, ratio);
}

QRegion Damage(std::span<const DrawCall> a, std::span<const DrawCall> b, QSize size, qreal ratio) {
    // The calls alike at the start and at the end of both are in a longest common sequence (one
    // that holds another call there holds it in their stead): only those between are compared.
    const auto head
        = std::size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    const auto tail = std::size_t(std::mismatch(a.rbegin(), a.rend() - std::ptrdiff_t(head),
                                      b.rbegin(), b.rend() - std::ptrdiff_t(head))
                                      .first
        - a.rbegin());
    a = a.subspan(head, a.size() - head - tail);
    b = b.subspan(head, b.size() - head - tail);
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::size_t> common((n + 1) * (m + 1), 0);
    const auto at
        = [&](std::size_t i, std::size_t j) -> std::size_t& { return common[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j)
                = Matches(a[i], b[j]) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));

    Covering damage(size, ratio);
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && Matches(a[i], b[j]) && at(i, j) == at(i + 1, j + 1) + 1) {
            // Matched calls of different lengths are a sector and the same sector grown.
            const auto [shorter, longer]
                = std::minmax(a[i], b[j], [](const DrawCall& x, const DrawCall& y) {
                      return x.points.size() < y.points.size();
                  });
            if (shorter.points.size() < longer.points.size())
                damage.AddExtension(longer, shorter.points.size());
            ++i;
            ++j;
        } else if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j))) {
            damage.AddCall(b[j++]);
        } else {
            damage.AddCall(a[i++]);
        }
    }
    return damage.Region();
}

namespace {

// The union of the rectangles, each [left, right) × [top, bottom), that `map` gives for each
// of the region's (none where it gives an empty one), `map` keeping the order of edges. The
// region keeps its rectangles in bands of rows, each band mapping to one band; the bands of
// neighbouring ones may overlap. So the
// rows are cut where any band starts or ends, and each slice takes the columns of every band
// over it: a region made in one go, where adding one rectangle at a time would pass over all
// of the region for each.
template <class Map> QRegion UnionOfMapped(const QRegion& region, Map&& map) {
    struct Band {
        int top, bottom;
        std::size_t first, last; // its columns, [first, last) of `columns`
    };
    std::vector<Band> bands;
    std::vector<std::pair<int, int>> columns; // [left, right), band by band
    for (const QRect& r : region) {
        const auto [left, top, right, bottom] = map(r);
        if (top >= bottom || left >= right)
            continue;
        if (bands.empty() || bands.back().top != top || bands.back().bottom != bottom)
            bands.push_back({ top, bottom, columns.size(), columns.size() });
        // Several of the region's bands may map to one, each with its columns from the left:
        // the slices below sort and join them.
        columns.emplace_back(left, right);
        bands.back().last = columns.size();
    }
    std::vector<int> cuts;
    cuts.reserve(2 * bands.size());
    for (const Band& band : bands)
        cuts.insert(cuts.end(), { band.top, band.bottom });
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> slice;
    // Bands start and end in order, as the region's do: those before `first` end above the
    // slice.
    std::size_t first = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int top = cuts[i], bottom = cuts[i + 1];
        while (first < bands.size() && bands[first].bottom <= top)
            ++first;
        slice.clear();
        for (std::size_t b = first; b < bands.size() && bands[b].top < bottom; ++b)
            if (bands[b].bottom > top)
                slice.insert(slice.end(), columns.begin() + std::ptrdiff_t(bands[b].first),
                    columns.begin() + std::ptrdiff_t(bands[b].last));
        std::sort(slice.begin(), slice.end());
        std::size_t start = rects.size();
        for (const auto& [left, right] : slice) {
            if (rects.size() > start && left <= rects.back().right() + 1)
                rects.back().setRight(std::max(rects.back().right(), right - 1));
            else
                rects.push_back(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        }
    }
    // Slices apart and in order, runs apart and in order, as a region keeps its rectangles.
    QRegion united;
    united.setRects(rects.data(), static_cast<int>(rects.size()));
    return united;
}

struct Edges {
    int left, top, right, bottom;
};

} // namespace

QRegion LogicalCover(const QRegion& device, qreal ratio, QSize size) {
    if (ratio == 1)
        return device;
    return UnionOfMapped(device, [&](const QRect& r) {
        // Qt maps a region's corners to the nearest device pixels, so the frame's pixels down to
        // and up to the damage's edges map on to them or beyond.
        return Edges { std::max(0, int(std::floor(r.left() / ratio))),
            std::max(0, int(std::floor(r.top() / ratio))),
            std::min(size.width(), int(std::ceil((r.left() + r.width()) / ratio))),
            std::min(size.height(), int(std::ceil((r.top() + r.height()) / ratio))) };
    });
}

QRegion DeviceCover(const QRegion& logical, qreal ratio) {
    if (ratio == 1)
        return logical;
    return UnionOfMapped(logical, [&](const QRect& r) {
        return Edges { int(std::floor(r.left() * ratio)), int(std::floor(r.top() * ratio)),
            int(std::ceil((r.left() + r.width()) * ratio)),
            int(std::ceil((r.top() + r.height()) * ratio)) };
    });
}

namespace {

// Rectangles looked back at for one to join: a region's rectangles come row by row, so a
// shape's are near the last few.
constexpr std::size_t kJoinLookBack = 8;

std::int64_t Area(const QRect& r) {
    return std::int64_t { r.width() } * r.height();
}

} // namespace

QRegion FewRectangles(const QRegion& region, std::int64_t joinedPixels) {
    struct Joined {
        QRect around;
        std::int64_t covered; // of the region's pixels, which lie apart
    };
    std::vector<Joined> joined;
    for (const QRect& r : region) {
        bool added = false;
        for (std::size_t back = 0; back < std::min(kJoinLookBack, joined.size()) && !added;
             ++back) {
            Joined& near = joined[joined.size() - 1 - back];
            const QRect around = near.around.united(r);
            if (Area(around) - near.covered - Area(r) <= joinedPixels) {
                near = { around, near.covered + Area(r) };
                added = true;
            }
        }
        if (!added)
            joined.push_back({ r, Area(r) });
    }
    QRegion few;
    for (const Joined& j : joined)
        few += j.around;
    return few;
}
