#include "raster/kept_row_work.h"

#include <algorithm>

KeptRowWork::Rows KeptRowWork::Find(Shape shape, std::span<const TPoint> points, QRgb colour,
    QSize image, const std::function<RowRanges()>& layOut) {
    const auto same = [&](const Entry& e) {
        return e.shape == shape && e.colour == colour && e.image == image
            && std::equal(e.points.begin(), e.points.end(), points.begin(), points.end());
    };
    auto found = std::find_if(entries_.begin(), entries_.end(), same);
    if (found == entries_.end()) {
        if (entries_.size() == kKept)
            entries_.erase(entries_.begin());
        entries_.push_back({ shape, { points.begin(), points.end() }, colour, image,
            std::make_shared<const RowRanges>(layOut()) });
        found = entries_.end() - 1;
    }
    std::rotate(found, found + 1, entries_.end());
    return entries_.back().rows;
}
