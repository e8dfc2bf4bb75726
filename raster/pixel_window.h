#pragma once

#include "canvas/canvas.h"

#include <QImage>
#include <cstdint>
#include <utility>
#include <vector>

inline QRgb ToQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// How a shape's inside is coloured: every pixel, or only the pixels on the hatch's lines, which
// rise from left to right: pixel (x, y) lies on one where (x + y) mod period < width.
struct Paint {
    QRgb colour = 0;
    int hatchPeriod = 0; // 0: every pixel
    int hatchWidth = 1;
};

// Columns [from, to), or rows.
using PixelRange = std::pair<std::int64_t, std::int64_t>;

// The pixels whose centres, at c + 0.5, lie in [from, to): the rule by which every shape's
// inside is sampled, so that two shapes that meet share no pixel and leave none out.
PixelRange CentresWithin(double from, double to);

// The pixel a coordinate lies in, and the one before it, which the coordinate lies in too where
// it is on the edge between the two.
std::int64_t PixelAt(double v);
std::int64_t PixelBefore(double v);

// The part of an image one pass draws in: rows [top, bottom), and in each of them the same
// columns, as ranges apart and in order. A shape colours its pixels only here, and finds each
// pixel from the whole shape, never from the window: so a frame drawn band by band, or only
// where it changed, has the pixels of the frame drawn whole.
class PixelWindow {
public:
    // The rows and columns must lie within the image, which must be of Format_RGB32 and
    // outlive the window.
    PixelWindow(QImage& image, int top, int bottom, std::vector<std::pair<int, int>> columns);

    int Top() const { return top_; }
    int Bottom() const { return bottom_; }
    int Left() const { return columns_.front().first; }
    int Right() const { return columns_.back().second; }
    const std::vector<std::pair<int, int>>& Columns() const { return columns_; }

    // Colours the pixels of row y from column `from` to before `to` that lie in the window.
    void Fill(std::int64_t y, std::int64_t from, std::int64_t to, const Paint& paint);
    void Put(std::int64_t x, std::int64_t y, QRgb colour);

private:
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }

    uchar* bits_;
    qsizetype bytesPerLine_;
    int top_, bottom_;
    std::vector<std::pair<int, int>> columns_;
};
