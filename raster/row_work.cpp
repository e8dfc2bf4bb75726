#include "raster/row_work.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The hatch's lines are 8 pixels apart; a pixel lies on one where (x + y) is a multiple of 8,
// counted from the image's origin as a brush pattern is.
constexpr int kHatchPeriod = 8;

// Beyond this the raster engine strokes an ellipse as a path, with other pixels.
constexpr std::int64_t kCoordinateLimit = 32767;

// A colour whose four bytes are the same, as white is, is filled by the library's memset, which
// runs at the speed of memory; a loop storing one pixel at a time takes about twice as long.
void FillPixels(QRgb* pixels, int count, QRgb colour) {
    const auto byte = static_cast<unsigned char>(colour);
    if (colour == byte * 0x01010101u)
        std::memset(pixels, byte, sizeof(QRgb) * static_cast<std::size_t>(count));
    else
        std::fill_n(pixels, count, colour);
}

int Clamp(std::int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

} // namespace

RowWork::RowWork(QSize imageSize)
    : size_(imageSize) {
}

void RowWork::Clear(QRgb colour) {
    pieces_.emplace_back(Fill { colour });
}

bool RowWork::Line(TPoint from, TPoint to, QRgb colour, LeftOut leftOut, LineDirection* before) {
    const int width = size_.width(), height = size_.height();
    if (from.x == to.x || from.y == to.y) {
        // Along an axis, ends beyond the image can be brought to its edge without moving a
        // pixel, and a line into the image from where it was is one from the edge.
        const auto clampX = [&](std::int32_t x) { return Clamp(x, -1, width); };
        const auto clampY = [&](std::int32_t y) { return Clamp(y, -1, height); };
        if (from != to) {
            from = { clampX(from.x), clampY(from.y) };
            to = { clampX(to.x), clampY(to.y) };
            if (from == to) // the whole line lay beyond one edge
                return true;
        }
    }
    const auto within = [&](TPoint p) {
        return p.x >= -1 && p.x <= width && p.y >= -1 && p.y <= height
            && std::max(width, height) <= kLineCoordinateLimit;
    };
    if (!within(from) || !within(to))
        return false;
    std::vector<Span> spans;
    ForEachLineRun(
        from, to, leftOut, width, height,
        [&](int y, int x0, int x1) {
            spans.push_back({ y, x0, x1 });
        },
        before);
    if (!spans.empty())
        pieces_.emplace_back(Bucket(spans, colour));
    return true;
}

// Each edge yields its crossings with the rows of pixel centres it spans, bucketed by row, so
// the work grows with the polygon's height, not with its height times its number of edges.
void RowWork::Hatch(std::span<const TPoint> points, QRgb colour) {
    if (points.size() < 3)
        return;
    const auto [lowest, highest] = std::minmax_element(
        points.begin(), points.end(), [](TPoint a, TPoint b) { return a.y < b.y; });
    const int top = std::max(0, lowest->y);
    const int bottom = std::min(size_.height(), highest->y);
    if (top >= bottom)
        return;

    // Rows whose centre y + 0.5 lies in [a.y, b.y) of an edge from a (upper) to b (lower).
    const auto forEachCrossing = [&](auto&& take) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            TPoint a = points[i];
            TPoint b = points[i + 1 < points.size() ? i + 1 : 0];
            if (a.y == b.y)
                continue;
            if (a.y > b.y)
                std::swap(a, b);
            const double slope = double(b.x - a.x) / (b.y - a.y);
            for (int y = std::max(top, a.y); y < std::min(bottom, b.y); ++y)
                take(y, a.x + (y + 0.5 - a.y) * slope);
        }
    };
    std::vector<int> start(static_cast<std::size_t>(bottom - top) + 1, 0);
    forEachCrossing([&](int y, double) { ++start[y - top + 1]; });
    for (std::size_t row = 1; row < start.size(); ++row)
        start[row] += start[row - 1];
    std::vector<double> crossings(static_cast<std::size_t>(start.back()));
    std::vector<int> filled(start.begin(), start.end() - 1);
    forEachCrossing([&](int y, double x) { crossings[filled[y - top]++] = x; });

    // Pixels whose centre x + 0.5 lies in [left, right) of a pair of crossings.
    const auto column = [this](double crossing) {
        return static_cast<int>(std::clamp(std::ceil(crossing - 0.5), 0.0, double(size_.width())));
    };
    RowRanges hatch { top, {}, {}, colour, true };
    hatch.rowStart.reserve(start.size());
    hatch.ranges.reserve(crossings.size());
    for (int y = top; y < bottom; ++y) {
        hatch.rowStart.push_back(static_cast<int>(hatch.ranges.size()));
        const auto first = crossings.begin() + start[y - top];
        const auto last = crossings.begin() + start[y - top + 1];
        std::sort(first, last); // a handful per row
        for (auto crossing = first; crossing + 1 < last; crossing += 2) {
            hatch.ranges.push_back(column(*crossing));
            hatch.ranges.push_back(column(*(crossing + 1)));
        }
    }
    hatch.rowStart.push_back(static_cast<int>(hatch.ranges.size()));
    pieces_.emplace_back(std::move(hatch));
}

bool RowWork::IsRowWorkEllipse(int x, int y, int width, int height) {
    const auto within = [](std::int64_t from, std::int64_t extent) {
        return extent > 0 && from > -kCoordinateLimit && from + extent < kCoordinateLimit;
    };
    return within(x, width) && within(y, height);
}

// The midpoint rule: from the top and bottom towards the sides, each step yields a run of
// pixels on one row of the upper right quarter, mirrored into the other three. In the
// flatter part a row takes a run of several pixels, in the steeper part one.
void RowWork::EllipseOutline(int left, int top, int width, int height, QRgb colour) {
    const double a = width / 2.0, b = height / 2.0;
    const int midX = left + (width + 1) / 2, midY = top + (height + 1) / 2;
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(width + height) * 2);
    const auto quarterRun = [&](int x, int y, int length) {
        if (length == 0)
            return;
        const int rightX = midX + x;
        const int upperY = midY - y;
        const int leftX = midX - x - (length - 1) - (width & 1);
        const int leftLength = std::min(length, rightX - leftX);
        const int lowerY = midY + y - (height & 1);
        const auto add = [&](int row, int from, int count) {
            const int to = std::min(from + count, size_.width());
            from = std::max(from, 0);
            if (row >= 0 && row < size_.height() && from < to)
                spans.push_back({ row, from, to });
        };
        add(upperY, leftX, leftLength);
        add(upperY, rightX, length);
        if (upperY < lowerY) { // where the two halves meet, the lower run is the upper one
            add(lowerY, leftX, leftLength);
            add(lowerY, rightX, length);
        }
    };

    int x = 0, y = (height + 1) / 2, startX = 0;
    double d = b * b - a * a * b + 0.25 * a * a;
    while (a * a * (2 * y - 1) > 2 * b * b * (x + 1)) {
        if (d < 0) {
            d += b * b * (2 * x + 3);
            ++x;
        } else {
            d += b * b * (2 * x + 3) + a * a * (-2 * y + 2);
            quarterRun(startX, y, x - startX + 1);
            startX = ++x;
            --y;
        }
    }
    quarterRun(startX, y, x - startX + 1);
    d = b * b * (x + 0.5) * (x + 0.5) + a * a * ((y - 1) * (y - 1) - b * b);
    const int lowestY = height & 1;
    while (y > lowestY) {
        if (d < 0) {
            d += b * b * (2 * x + 2) + a * a * (-2 * y + 3);
            ++x;
        } else {
            d += a * a * (-2 * y + 3);
        }
        --y;
        quarterRun(x, y, 1);
    }
    if (!spans.empty())
        pieces_.emplace_back(Bucket(spans, colour));
}

RowWork::RowRanges RowWork::Bucket(const std::vector<Span>& spans, QRgb colour) {
    const auto [lowest, highest] = std::minmax_element(
        spans.begin(), spans.end(), [](const Span& p, const Span& q) { return p.y < q.y; });
    RowRanges rows { lowest->y, {}, {}, colour, false };
    const int count = highest->y - lowest->y + 1;
    rows.rowStart.assign(static_cast<std::size_t>(count) + 1, 0);
    for (const Span& span : spans)
        rows.rowStart[span.y - rows.top + 1] += 2;
    for (int row = 1; row <= count; ++row)
        rows.rowStart[row] += rows.rowStart[row - 1];
    rows.ranges.resize(spans.size() * 2);
    std::vector<int> filled(rows.rowStart.begin(), rows.rowStart.end() - 1);
    for (const Span& span : spans) {
        int& at = filled[span.y - rows.top];
        rows.ranges[at++] = span.from;
        rows.ranges[at++] = span.to;
    }
    return rows;
}

void RowWork::Apply(QImage& image, std::size_t first, Area area) const {
    const int left = std::max(area.left, 0), right = std::min(area.right, size_.width());
    const int top = std::max(area.top, 0), bottom = std::min(area.bottom, size_.height());
    if (first >= pieces_.size() || left >= right || image.size() != size_)
        return;
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int bandTop = top; bandTop < bottom; bandTop += kBandRows) {
        const int bandBottom = std::min(bandTop + kBandRows, bottom);
        for (std::size_t i = first; i < pieces_.size(); ++i)
            ApplyToRows(pieces_[i], bits, bytesPerLine, { left, bandTop, right, bandBottom });
    }
}

void RowWork::ApplyToRows(const Piece& piece, uchar* bits, qsizetype bytesPerLine, Area band) {
    const auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * bytesPerLine); };
    if (const auto* fill = std::get_if<Fill>(&piece)) {
        for (int y = band.top; y < band.bottom; ++y)
            FillPixels(row(y) + band.left, band.right - band.left, fill->colour);
        return;
    }
    const auto& rows = std::get<RowRanges>(piece);
    const int rowCount = static_cast<int>(rows.rowStart.size()) - 1;
    const int top = std::max(band.top, rows.top);
    const int bottom = std::min(band.bottom, rows.top + rowCount);
    for (int y = top; y < bottom; ++y) {
        QRgb* const pixels = row(y);
        const int index = y - rows.top;
        for (int i = rows.rowStart[index]; i < rows.rowStart[index + 1]; i += 2) {
            const int from = std::max(rows.ranges[i], band.left);
            const int to = std::min(rows.ranges[i + 1], band.right);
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
