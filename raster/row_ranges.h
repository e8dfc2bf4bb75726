#pragma once

#include <QImage>
#include <QPoint>
#include <vector>

// A shape's pixels as column ranges on each of its rows: every pixel of a range, or with a
// period of 8 those on the hatch's lines.
struct RowRanges {
    int top = 0;
    std::vector<int> rowStart { 0 }; // into `ranges` for each row from `top`, and one for the end
    std::vector<int> ranges; // from, to, from, to… (columns [from, to))
    QRgb colour = 0;
    bool hatched = false;

    // Where the shape has no pixels.
    static RowRanges Empty(QRgb colour, bool hatched) { return { 0, { 0 }, {}, colour, hatched }; }
};

// Columns [from, to) of row y.
struct Span {
    int y, from, to;
};

// The spans, in any order, as the ranges of their rows.
RowRanges Bucket(std::vector<Span> spans, QRgb colour);

// Puts the items (each with a row y) in the order of their rows in one counting pass, keeping
// their order within a row, and returns where each of the rows [top, top + count) starts among
// them, with one more entry for the end.
template <class Item> std::vector<int> SortIntoRows(std::vector<Item>& items, int top, int count) {
    std::vector<int> start(static_cast<std::size_t>(count) + 1, 0);
    for (const Item& item : items)
        ++start[static_cast<std::size_t>(item.y - top + 1)];
    for (std::size_t row = 1; row < start.size(); ++row)
        start[row] += start[row - 1];
    std::vector<Item> sorted(items.size());
    std::vector<int> filled(start.begin(), start.end() - 1);
    for (const Item& item : items)
        sorted[static_cast<std::size_t>(filled[static_cast<std::size_t>(item.y - top)]++)] = item;
    items = std::move(sorted);
    return start;
}

// Colours the shape's pixels, moved by `offset`, within columns [left, right) of rows
// [top, bottom) of the image whose rows start at `bits`.
void ApplyRowRanges(const RowRanges& rows, uchar* bits, qsizetype bytesPerLine, int left, int top,
    int right, int bottom, QPoint offset = {});

// Fills `count` pixels with the colour.
void FillPixels(QRgb* pixels, int count, QRgb colour);
