#include "raster/pixel_window.h"

#include <algorithm>
#include <cmath>

namespace {

// Far enough beyond any image for a shape's coordinates to be clamped to, and near enough to
// zero for a double to hold every whole number up to it.
constexpr double kFar = double(std::int64_t { 1 } << 40);

std::int64_t Whole(double v) {
    if (std::isnan(v))
        return 0;
    return static_cast<std::int64_t>(std::clamp(v, -kFar, kFar));
}

} // namespace

PixelRange CentresWithin(double from, double to) {
    if (!(from < to)) // also where either is not a number
        return { 0, 0 };
    return { Whole(std::ceil(from - 0.5)), Whole(std::ceil(to - 0.5)) };
}

std::int64_t PixelAt(double v) {
    return Whole(std::floor(v));
}

std::int64_t PixelBefore(double v) {
    return Whole(std::ceil(v)) - 1;
}

PixelWindow::PixelWindow(
    QImage& image, int top, int bottom, std::vector<std::pair<int, int>> columns)
    : bits_(image.bits())
    , bytesPerLine_(image.bytesPerLine())
    , top_(top)
    , bottom_(bottom)
    , columns_(std::move(columns)) {
}

void PixelWindow::Fill(std::int64_t y, std::int64_t from, std::int64_t to, const Paint& paint) {
    if (y < top_ || y >= bottom_)
        return;
    QRgb* const row = Row(int(y));
    for (const auto& [left, right] : columns_) {
        const int start = int(std::max<std::int64_t>(from, left));
        const int end = int(std::min<std::int64_t>(to, right));
        if (start >= end)
            continue;
        if (paint.hatchPeriod == 0) {
            std::fill(row + start, row + end, paint.colour);
            continue;
        }
        // The first line at or before `start`: where (x + y) mod period is 0.
        const int period = paint.hatchPeriod;
        const int phase = int(((start + y) % period + period) % period);
        for (int line = start - phase; line < end; line += period) {
            const int first = std::max(line, start), last = std::min(line + paint.hatchWidth, end);
            if (first < last)
                std::fill(row + first, row + last, paint.colour);
        }
    }
}

void PixelWindow::Put(std::int64_t x, std::int64_t y, QRgb colour) {
    if (y < top_ || y >= bottom_)
        return;
    for (const auto& [left, right] : columns_)
        if (x >= left && x < right) {
            Row(int(y))[x] = colour;
            return;
        }
}
