#pragma once

#include <QRegion>
#include <QSize>
#include <cstdint>
#include <utility>
#include <vector>

// The damage as tiles 8 pixels across and 16 down, so that it gathers in one pass however many
// rectangles cover it, and comes out as few rectangles: a run of tiles for each row of tiles.
// Narrow, so that a slanted line's or a thin wedge's damage is little wider than it, which on a
// large screen saves more in memory traffic than the wider tiles' fewer steps; 16 rows, half a
// band of the drawing (frame_drawing.cpp draws up to 32 rows at a time). A row of tiles is a few
// words of bits, so that a large image's tiles take little to clear.
class DamageTiles {
public:
    explicit DamageTiles(QSize size);

    // The pixels from (left, top) to (right, bottom), both included, all within the image.
    void Add(int left, int top, int right, int bottom);
    // The tiles marked, within the image.
    QRegion Region() const;

    static constexpr int kTileWidth = 8;
    static constexpr int kTileHeight = 16;

private:
    QSize size_;
    int columns_;
    int words_; // for each row of tiles
    std::vector<std::uint64_t> marked_;
    std::vector<std::pair<int, int>> extent_; // of each row of tiles: the marked columns
};
