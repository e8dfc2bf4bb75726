/*
 * Writes 32-bit pixels into one part of an image: a span of rows and, in each of them, the same
 * list of column ranges. Clearing and copying cover that whole part, while filling and blending
 * take a run on one row and cut it to each column range, so a run may reach beyond the window or
 * across its gaps. Positions are the frame's throughout, and At turns them into places in the
 * image by taking off the origin.
 */
#include "raster/pixel_window.h"

#include <algorithm>
#include <cstring>

namespace {

// The pixels coloured two at a time, so that a long run costs fewer stores than pixels.
void FillRun(QRgb* pixels, std::int64_t count, QRgb colour) {
    // Both halves are the same colour, so byte order does not matter, and memcpy lets the pair
    // start at an address aligned for one pixel only.
    const std::uint64_t two = colour | std::uint64_t { colour } << 32;
    std::int64_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (int pair = 0; pair < 8; pair += 2)
            std::memcpy(pixels + i + pair, &two, sizeof two);
    for (; i < count; ++i)
        pixels[i] = colour;
}

} // namespace

// The columns are kept as a span, not copied, so the caller's array must outlive the window.
PixelWindow::PixelWindow(
    QImage& image, QPoint origin, int top, int bottom, std::span<const std::pair<int, int>> columns)
    : bits_(image.bits())
    , origin_(origin)
    , bytesPerLine_(image.bytesPerLine())
    , top_(top)
    , bottom_(bottom)
    , columns_(columns) {
}

void PixelWindow::Clear(QRgb colour) {
    for (int y = top_; y < bottom_; ++y)
        for (const auto& [left, right] : columns_)
            FillRun(At(left, y), right - left, colour);
}

void PixelWindow::Copy(const QImage& frame) {
    const uchar* const bits = frame.constBits();
    const qsizetype bytesPerLine = frame.bytesPerLine();
    for (int y = top_; y < bottom_; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(bits + y * bytesPerLine);
        for (const auto& [left, right] : columns_)
            std::memcpy(At(left, y), row + left, std::size_t(right - left) * sizeof(QRgb));
    }
}

void PixelWindow::Fill(std::int64_t y, std::int64_t from, std::int64_t to, const Paint& paint) {
    if (y < top_ || y >= bottom_)
        return;
    for (const auto& [left, right] : columns_) {
        const std::int64_t start = std::max<std::int64_t>(from, left);
        const std::int64_t end = std::min<std::int64_t>(to, right);
        if (start >= end)
            continue;
        // Also keeps a period of 0 from reaching the remainder below.
        if (paint.hatchPeriod == 0) {
            FillRun(At(start, y), end - start, paint.colour);
            continue;
        }
        // The first line at or before `start`: where (x + y) mod period is 0.
        const int period = paint.hatchPeriod, width = paint.hatchWidth;
        // With period 8, width 2 and y 3, a run from column 10 has phase 5, so its line began at
        // column 5 and ended before the run; the next is at 13.
        std::int64_t phase = (start + y) % period;
        phase += phase < 0 ? period : 0;
        std::int64_t line = start - phase;
        if (line + width > start)
            FillRun(At(start, y), std::min(line + width, end) - start, paint.colour);
        // The lines the run holds whole, a few pixels each a period apart, then the one it
        // ends in.
        line += period;
        if (line + width <= end) {
            // Held here, where the stores through `pixel` cannot be taken to change it.
            const QRgb colour = paint.colour;
            QRgb* pixel = At(line, y);
            for (;;) {
                pixel[0] = colour; // every line is a pixel wide at least
                for (int i = 1; i < width; ++i)
                    pixel[i] = colour;
                line += period;
                // Leaves `line` at the first line that does not fit whole, which may still begin
                // inside the run.
                if (line + width > end)
                    break;
                pixel += period;
            }
        }
        if (line < end)
            FillRun(At(line, y), end - line, paint.colour);
    }
}

void PixelWindow::Blend(
    std::int64_t y, std::int64_t from, std::span<const uchar> alphas, QRgb colour) {
    if (y < top_ || y >= bottom_)
        return;
    const std::int64_t to = from + std::int64_t(alphas.size());
    for (const auto& [left, right] : columns_) {
        const std::int64_t start = std::max<std::int64_t>(from, left);
        const std::int64_t end = std::min<std::int64_t>(to, right);
        QRgb* pixel = start < end ? At(start, y) : nullptr;
        for (std::int64_t x = start; x < end; ++x, ++pixel) {
            // Counted from `from`, not `start`, so columns cut off at the left skip their alphas
            // too.
            const int alpha = alphas[std::size_t(x - from)];
            if (alpha == 0)
                continue;
            // Adding 127 rounds to the nearest: 100 under 200 at alpha 127 gives 150, not 149.
            const auto mix = [&](int under, int over) {
                return (under * (255 - alpha) + over * alpha + 127) / 255;
            };
            *pixel = alpha == 255
                ? colour
                : qRgb(mix(qRed(*pixel), qRed(colour)), mix(qGreen(*pixel), qGreen(colour)),
                    mix(qBlue(*pixel), qBlue(colour)));
        }
    }
}
