#include "raster/damage_tiles.h"

#include <algorithm>

DamageTiles::DamageTiles(QSize size)
    : size_(size)
    , columns_((size.width() + kTileWidth - 1) / kTileWidth)
    , words_((columns_ + 63) / 64)
    , marked_(
          static_cast<std::size_t>(words_) * ((size.height() + kTileHeight - 1) / kTileHeight), 0)
    , extent_(static_cast<std::size_t>((size.height() + kTileHeight - 1) / kTileHeight),
          { columns_, 0 }) {
}

void DamageTiles::Add(int left, int top, int right, int bottom) {
    const int first = left / kTileWidth, last = right / kTileWidth; // columns, both included
    for (int row = top / kTileHeight; row <= bottom / kTileHeight; ++row) {
        std::uint64_t* const words = &marked_[static_cast<std::size_t>(row * words_)];
        for (int column = first; column <= last;) {
            // The columns from here to the end of this word or to the last, whichever comes
            // first, in one go.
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

QRegion DamageTiles::Region() const {
    std::vector<QRect> runs;
    for (int row = 0; row < int(extent_.size()); ++row) {
        const auto [from, to] = extent_[static_cast<std::size_t>(row)];
        const std::uint64_t* const words = &marked_[static_cast<std::size_t>(row * words_)];
        const auto marked = [&](int column) { return (words[column / 64] >> (column % 64)) & 1; };
        for (int column = from; column < to;) {
            if (!marked(column)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < to && marked(column))
                ++column;
            runs.push_back(QRect(first * kTileWidth, row * kTileHeight,
                               (column - first) * kTileWidth, kTileHeight)
                & QRect(QPoint(0, 0), size_));
        }
    }
    // Bands of one height, runs apart and in order, as a region keeps its rectangles.
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}
