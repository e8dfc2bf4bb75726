#include "raster/damage_tiles.h"

#include <algorithm>
#include <bit>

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
        const int from = extent_[static_cast<std::size_t>(row)].first;
        const int to = extent_[static_cast<std::size_t>(row)].second;
        const std::uint64_t* const words = &marked_[static_cast<std::size_t>(row * words_)];
        // The first column from `column` on, before `to`, whose tile is marked, or is not.
        const auto next = [&](int column, bool marked) {
            while (column < to) {
                const std::uint64_t word = words[column / 64] ^ (marked ? 0 : ~std::uint64_t { 0 });
                if (const std::uint64_t ahead = word >> (column % 64); ahead != 0)
                    return std::min(to, column + std::countr_zero(ahead));
                column = (column / 64 + 1) * 64;
            }
            return to;
        };
        for (int first = next(from, true); first < to;) {
            const int end = next(first, false);
            runs.push_back(QRect(first * kTileWidth, row * kTileHeight, (end - first) * kTileWidth,
                               kTileHeight)
                & QRect(QPoint(0, 0), size_));
            first = next(end, true);
        }
    }
    // Bands of one height, runs apart and in order, as a region keeps its rectangles.
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}
