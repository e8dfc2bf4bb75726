#pragma once

#include <QRegion>
#include <QSize>
#include <cstdint>
#include <utility>
#include <vector>

// The damage as tiles of 16 × 16 pixels, so that it gathers in one pass however many
// rectangles cover it, and comes out as few rectangles: a run of tiles for each row of tiles.
// A row of tiles is a few words of bits, so that a large image's tiles take little to clear.
class DamageTiles {
public:
    explicit DamageTiles(QSize size);

    // The pixels from (left, top) to (right, bottom), both included, all within the image.
    void Add(int left, int top, int right, int bottom);
    // The tiles marked, within the image.
    QRegion Region() const;

private:
    static constexpr int kTile = 16;

    QSize size_;
    int columns_;
    int words_; // for each row of tiles
    std::vector<std::uint64_t> marked_;
    std::vector<std::pair<int, int>> extent_; // of each row of tiles: the marked columns
};
