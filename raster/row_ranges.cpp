#include "raster/row_ranges.h"

#include <algorithm>
#include <cstring>

namespace {

// The hatch's lines are 8 pixels apart; a pixel lies on one where (x + y) is a multiple of 8,
// counted from the image's origin as a brush pattern is.
constexpr int kHatchPeriod = 8;

} // namespace

// A colour whose four bytes are the same, as white is, is filled by the library's memset, which
// runs at the speed of memory; a loop storing one pixel at a time takes about twice as long.
void FillPixels(QRgb* pixels, int count, QRgb colour) {
    const auto byte = static_cast<unsigned char>(colour);
    if (colour == byte * 0x01010101u)
        std::memset(pixels, byte, sizeof(QRgb) * static_cast<std::size_t>(count));
    else
        std::fill_n(pixels, count, colour);
}

RowRanges Bucket(std::vector<Span> spans, QRgb colour) {
    if (spans.empty())
        return RowRanges::Empty(colour, false);
    // A line's runs come in the order of their rows, up or down the image: no sort needed.
    const auto byRow = [](const Span& p, const Span& q) { return p.y < q.y; };
    if (std::is_sorted(spans.rbegin(), spans.rend(), byRow))
        std::reverse(spans.begin(), spans.end());
    RowRanges rows { std::min_element(spans.begin(), spans.end(), byRow)->y, {}, {}, colour,
        false };
    if (std::is_sorted(spans.begin(), spans.end(), byRow)) {
        rows.rowStart.reserve(static_cast<std::size_t>(spans.back().y - rows.top) + 2);
        rows.ranges.reserve(spans.size() * 2);
        for (const Span& span : spans) {
            while (int(rows.rowStart.size()) <= span.y - rows.top)
                rows.rowStart.push_back(static_cast<int>(rows.ranges.size()));
            rows.ranges.push_back(span.from);
            rows.ranges.push_back(span.to);
        }
        rows.rowStart.push_back(static_cast<int>(rows.ranges.size()));
        return rows;
    }
    const int bottom = std::max_element(spans.begin(), spans.end(), byRow)->y;
    const std::vector<int> start = SortIntoRows(spans, rows.top, bottom - rows.top + 1);
    rows.rowStart.reserve(start.size());
    for (const int first : start)
        rows.rowStart.push_back(first * 2);
    rows.ranges.reserve(spans.size() * 2);
    for (const Span& span : spans) {
        rows.ranges.push_back(span.from);
        rows.ranges.push_back(span.to);
    }
    return rows;
}

void ApplyRowRanges(const RowRanges& rows, uchar* bits, qsizetype bytesPerLine, int left, int top,
    int right, int bottom, QPoint offset) {
    const int rowCount = static_cast<int>(rows.rowStart.size()) - 1;
    const int first = rows.top + offset.y();
    top = std::max(top, first);
    bottom = std::min(bottom, first + rowCount);
    for (int y = top; y < bottom; ++y) {
        auto* const pixels = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
        const int index = y - first;
        for (int i = rows.rowStart[index]; i < rows.rowStart[index + 1]; i += 2) {
            const int from = std::max(rows.ranges[i] + offset.x(), left);
            const int to = std::min(rows.ranges[i + 1] + offset.x(), right);
            if (!rows.hatched) {
                if (from < to)
                    FillPixels(pixels + from, to - from, rows.colour);
                continue;
            }
            const int phase = ((-(from + y)) % kHatchPeriod + kHatchPeriod) % kHatchPeriod;
            for (int x = from + phase; x < to; x += kHatchPeriod)
                pixels[x] = rows.colour;
        }
    }
}
