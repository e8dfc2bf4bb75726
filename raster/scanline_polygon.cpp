#include "raster/scanline_polygon.h"

#include "raster/pixel_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// The first column whose centre lies at or after x: ceil(x − ½).
std::int64_t FirstCentreFrom(double x) {
    return -FloorWhole(0.5 - x);
}

} // namespace

void ScanlinePolygon::AddContour(std::span<const QPointF> points) {
    edges_.reserve(edges_.size() + points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        QPointF a = points[i], b = points[i + 1 < points.size() ? i + 1 : 0];
        if (a.y() == b.y() || !std::isfinite(a.y()) || !std::isfinite(b.y()))
            continue; // a level edge crosses no row's centre line
        const int winding = a.y() < b.y() ? 1 : -1;
        if (winding < 0)
            std::swap(a, b);
        if (edges_.empty()) {
            top_ = a.y();
            bottom_ = b.y();
        }
        top_ = std::min(top_, a.y());
        bottom_ = std::max(bottom_, b.y());
        Edge edge { a.x(), a.y(), b.x() - a.x(), b.y() - a.y(), winding, {}, 0, 1 };
        edge.slope = edge.dx / edge.dy;
        // A row's doubt grows with the numbers its crossing is found from, which are at most
        // these along the edge, and a pixel.
        const double farthest = std::max(std::abs(a.x()), std::abs(b.x())) + 1;
        if (farthest < kFarPixels)
            edge.doubt = 1e-9 + 1e-14 * (std::abs(a.x()) + farthest);
        edge.whole = InWholeNumbers(edge);
        // In the order of their tops, after the edges of the same top already in.
        edges_.insert(std::upper_bound(edges_.begin(), edges_.end(), edge,
                          [](const Edge& p, const Edge& q) { return p.y < q.y; }),
            edge);
    }
}

// With X, Y, DX, DY the edge's numbers S times, where it crosses the centre line of row r, less
// ½, is P(r) / E with P(r) = 2X·DY + ((2r + 1)·S − 2Y)·DX − S·DY and E = 2S·DY, and the first
// centre from there is the whole part of (P(r) + E − 1) / E. Where the ends lie on a grid of 1/S
// of a pixel (S at most 256) and the numbers S times them are below 2^23, that column is the
// one the division in doubles gives: its product is then exact, so a crossing on a centre it
// holds exactly, and any other lies at least 1/E from one, at least eight times as far as its
// rounding can take it.
std::optional<ScanlinePolygon::Whole> ScanlinePolygon::InWholeNumbers(const Edge& e) {
    const std::optional<std::int64_t> grid
        = GridOf({ e.x, e.y, e.dx, e.dy, e.x + e.dx, e.y + e.dy }, double(1 << 23));
    if (!grid)
        return std::nullopt;
    const double scale = double(*grid);
    const std::int64_t s = *grid, x = std::int64_t(e.x * scale), y = std::int64_t(e.y * scale),
                       dx = std::int64_t(e.dx * scale), dy = std::int64_t(e.dy * scale);
    Whole w;
    w.denominator = 2 * s * dy;
    w.atRowZero = 2 * x * dy + (s - 2 * y) * dx - s * dy + w.denominator - 1;
    w.perRow = 2 * s * dx;
    const FloorQuotient step = FloorDivide(w.perRow, w.denominator);
    w.step = step.quotient;
    w.stepRest = step.rest;
    return w;
}

// Found from the slope first, which a division each row would cost more than; where that
// leaves the crossing within a hair of a centre, the division decides, multiplied before it
// divides so that an edge between two pixels' centres crosses a centre line exactly where it
// does. Both give the same column elsewhere, as they differ by a few units in the last place.
inline std::int64_t ScanlinePolygon::FirstColumnAt(const Edge& e, double centre) {
    if (e.doubt < 0.5) { // and so its columns are near enough for whole numbers
        const double quick = e.x + (centre - e.y) * e.slope - 0.5;
        const auto whole = static_cast<std::int64_t>(quick) - (quick < 0);
        const double fraction = quick - double(whole);
        if (fraction > e.doubt && fraction < 1 - e.doubt)
            return whole + 1;
    }
    return ExactColumnAt(e, centre);
}

std::int64_t ScanlinePolygon::ExactColumnAt(const Edge& e, double centre) {
    return FirstCentreFrom(e.x + ((centre - e.y) * e.dx) / e.dy);
}

void ScanlinePolygon::Fill(Cursor& cursor, const Paint& paint, PixelWindow& window) const {
    const PixelRange rows = CentresWithin(top_, bottom_);
    const std::int64_t first = std::max<std::int64_t>(rows.first, window.Top());
    const std::int64_t last = std::min<std::int64_t>(rows.second, window.Bottom());
    if (first >= last)
        return;
    std::vector<Active>& active = cursor.active_;
    if (first < cursor.resumeAt_) {
        active.clear();
        cursor.next_ = 0;
        cursor.activeEnd_ = std::numeric_limits<double>::infinity();
    } else if (first > cursor.resumeAt_) {
        for (Active& a : active)
            StartAt(a, first);
    }
    std::size_t& next = cursor.next_;
    double& activeEnd = cursor.activeEnd_;
    std::vector<Crossing>& crossings = cursor.crossings_;
    // The first column from where an active edge crosses row y, and on to the next row.
    const auto crossingAt = [&](Active& a, double centre) {
        const Edge& e = edges_[a.edge];
        if (!e.whole)
            return FirstColumnAt(e, centre);
        const std::int64_t column = a.column;
        const Whole& w = *e.whole;
        a.column += w.step;
        a.rest += w.stepRest;
        if (a.rest >= w.denominator)
            ++a.column, a.rest -= w.denominator;
        return column;
    };
    for (std::int64_t y = first; y < last; ++y) {
        const double centre = double(y) + 0.5;
        const auto ended = [&](const Edge& e) { return e.y + e.dy <= centre; };
        for (; next < edges_.size() && edges_[next].y <= centre; ++next) {
            if (ended(edges_[next]))
                continue;
            Active a { next, 0, 0 };
            StartAt(a, y);
            active.push_back(a);
            activeEnd = std::min(activeEnd, edges_[next].y + edges_[next].dy);
        }
        // Looked for only on the rows where an edge ends, which are few.
        if (activeEnd <= centre) {
            std::erase_if(active, [&](const Active& a) { return ended(edges_[a.edge]); });
            activeEnd = std::numeric_limits<double>::infinity();
            for (const Active& a : active)
                activeEnd = std::min(activeEnd, edges_[a.edge].y + edges_[a.edge].dy);
        }
        // Most rows of a line's quad or a sector cross two edges, inside between them by
        // either rule.
        if (active.size() == 2) {
            const std::int64_t one = crossingAt(active[0], centre);
            const std::int64_t other = crossingAt(active[1], centre);
            window.Fill(y, std::min(one, other), std::max(one, other), paint);
            continue;
        }
        crossings.clear();
        for (Active& a : active)
            crossings.push_back({ crossingAt(a, centre), edges_[a.edge].winding });
        // A row crosses few edges: sorted by insertion. Crossings in one column may come in
        // either order, as the columns between them are none.
        for (std::size_t i = 1; i < crossings.size(); ++i)
            for (std::size_t j = i; j > 0 && crossings[j].column < crossings[j - 1].column; --j)
                std::swap(crossings[j], crossings[j - 1]);
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += rule_ == Rule::Alternate ? 1 : crossings[i].winding;
            const bool inside = rule_ == Rule::Alternate ? winding % 2 == 1 : winding != 0;
            if (inside)
                window.Fill(y, crossings[i].column, crossings[i + 1].column, paint);
        }
    }
    cursor.resumeAt_ = last;
}

void ScanlinePolygon::StartAt(Active& a, std::int64_t row) const {
    const std::optional<Whole>& whole = edges_[a.edge].whole;
    if (!whole)
        return;
    const FloorQuotient at
        = FloorDivide(whole->atRowZero + row * whole->perRow, whole->denominator);
    a.column = at.quotient;
    a.rest = at.rest;
}
