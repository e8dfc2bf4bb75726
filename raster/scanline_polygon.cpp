#include "raster/scanline_polygon.h"

#include <algorithm>
#include <cmath>

void ScanlinePolygon::AddContour(std::span<const QPointF> points) {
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
        edges_.push_back({ a.x(), a.y(), b.x() - a.x(), b.y() - a.y(), winding });
    }
    std::sort(edges_.begin(), edges_.end(), [](const Edge& p, const Edge& q) { return p.y < q.y; });
}

void ScanlinePolygon::Fill(const Paint& paint, PixelWindow& window) const {
    const PixelRange rows = CentresWithin(top_, bottom_);
    const std::int64_t first = std::max<std::int64_t>(rows.first, window.Top());
    const std::int64_t last = std::min<std::int64_t>(rows.second, window.Bottom());
    std::size_t next = 0; // the first edge, in the order of their tops, not yet reached
    std::vector<const Edge*>& active = active_;
    active.clear();
    for (std::int64_t y = first; y < last; ++y) {
        const double centre = double(y) + 0.5;
        const auto ended = [&](const Edge* e) { return e->y + e->dy <= centre; };
        for (; next < edges_.size() && edges_[next].y <= centre; ++next)
            if (!ended(&edges_[next]))
                active.push_back(&edges_[next]);
        std::erase_if(active, ended);
        crossings_.clear();
        // Multiplied before it is divided, so that an edge between two pixels' centres, as
        // every edge of an unscaled frame is, crosses a centre line exactly where it does.
        for (const Edge* e : active)
            crossings_.push_back({ e->x + ((centre - e->y) * e->dx) / e->dy, e->winding });
        // A row crosses few edges, most often two: sorted by insertion.
        for (std::size_t i = 1; i < crossings_.size(); ++i)
            for (std::size_t j = i; j > 0 && crossings_[j].x < crossings_[j - 1].x; --j)
                std::swap(crossings_[j], crossings_[j - 1]);
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings_.size(); ++i) {
            winding += rule_ == Rule::Alternate ? 1 : crossings_[i].winding;
            const bool inside = rule_ == Rule::Alternate ? winding % 2 == 1 : winding != 0;
            if (!inside)
                continue;
            const PixelRange columns = CentresWithin(crossings_[i].x, crossings_[i + 1].x);
            window.Fill(y, columns.first, columns.second, paint);
        }
    }
}
