#pragma once

#include "canvas/canvas.h"

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <span>
#include <utility>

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

// Far enough beyond any image for a shape's coordinates to be clamped to, and near enough to
// zero for a double to hold every whole number up to it.
inline constexpr double kFarPixels = double(std::int64_t { 1 } << 40);

// The whole number at or below v, clamped to ±kFarPixels; 0 for what is not a number. Written
// out, since floor() is a call into the maths library on the processors Debian builds for.
inline std::int64_t FloorWhole(double v) {
    if (!(v > -kFarPixels)) // also where v is not a number
        return v != v ? 0 : -std::int64_t(kFarPixels);
    if (v > kFarPixels)
        return std::int64_t(kFarPixels);
    const auto whole = static_cast<std::int64_t>(v); // toward zero
    return whole - (double(whole) > v);
}

// The pixels whose centres, at c + 0.5, lie in [from, to): the rule by which every shape's
// inside is sampled, so that two shapes that meet share no pixel and leave none out.
inline PixelRange CentresWithin(double from, double to) {
    if (!(from < to)) // also where either is not a number
        return { 0, 0 };
    // The first centre at or after each: ceil(v - 0.5).
    return { -FloorWhole(0.5 - from), -FloorWhole(0.5 - to) };
}

// The pixel a coordinate lies in, and the one before it, which the coordinate lies in too where
// it is on the edge between the two.
inline std::int64_t PixelAt(double v) {
    return FloorWhole(v);
}
inline std::int64_t PixelBefore(double v) {
    return -FloorWhole(-v) - 1;
}

// The part of an image one pass draws in: rows [top, bottom), and in each of them the same
// columns, as ranges apart and in order. A shape colours its pixels only here, and finds each
// pixel from the whole shape, never from the window: so a frame drawn band by band, or only
// where it changed, has the pixels of the frame drawn whole.
class PixelWindow {
public:
    // Rows and columns are those of the frame at the screen's pixels; the image holds them from
    // `origin` on, the window's among them. It must be of Format_RGB32 and outlive the window.
    PixelWindow(QImage& image, QPoint origin, int top, int bottom,
        std::span<const std::pair<int, int>> columns);

    int Top() const { return top_; }
    int Bottom() const { return bottom_; }
    int Left() const { return columns_.front().first; }
    int Right() const { return columns_.back().second; }
    std::span<const std::pair<int, int>> Columns() const { return columns_; }

    // Sets every pixel of the window to the colour.
    void Clear(QRgb colour);
    // Sets every pixel of the window to that of `frame`, an image of the frame's pixels from its
    // pixel (0, 0) on, holding all of the window's, of Format_RGB32.
    void Copy(const QImage& frame);
    // Colours the pixels of row y from column `from` to before `to` that lie in the window.
    void Fill(std::int64_t y, std::int64_t from, std::int64_t to, const Paint& paint);
    // Sets pixel (x, y) where it lies in the window.
    void Put(std::int64_t x, std::int64_t y, QRgb colour) {
        if (y < top_ || y >= bottom_)
            return;
        for (const auto& [left, right] : columns_)
            if (x >= left && x < right) {
                *At(x, y) = colour;
                return;
            }
    }
    // For a shape that walks its pixels a step at a time: where pixel (x, y) lies among the
    // image's, and how far apart a column's pixels lie there. Only a pixel of the window may be
    // set through them.
    std::ptrdiff_t Offset(std::int64_t x, std::int64_t y) const {
        return (y - origin_.y()) * Stride() + (x - origin_.x());
    }
    std::ptrdiff_t Stride() const { return bytesPerLine_ / std::ptrdiff_t { sizeof(QRgb) }; }
    void SetAt(std::ptrdiff_t offset, QRgb colour) {
        reinterpret_cast<QRgb*>(bits_)[offset] = colour;
    }
    // Mixes the colour into the pixels of row y from column `from` on that lie in the window,
    // each by its alpha of 255, one for each column.
    void Blend(std::int64_t y, std::int64_t from, std::span<const uchar> alphas, QRgb colour);

private:
    // The pixel at column x of row y.
    QRgb* At(std::int64_t x, std::int64_t y) const {
        return reinterpret_cast<QRgb*>(bits_ + (y - origin_.y()) * bytesPerLine_)
            + (x - origin_.x());
    }

    uchar* bits_;
    QPoint origin_;
    qsizetype bytesPerLine_;
    int top_, bottom_;
    std::span<const std::pair<int, int>> columns_;
};
