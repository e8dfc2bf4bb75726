#include "raster/row_work.h"

#include "raster/polygon_edges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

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

// Along an axis, ends beyond the image can be brought to its edge without moving a pixel, and
// a line into the image from where it was is one from the edge. False where a slanted line
// has an end more than a pixel outside the image, whose pixels only the painter knows.
bool RowWork::Fits(TPoint& from, TPoint& to) const {
    const int width = size_.width(), height = size_.height();
    if (from != to && (from.x == to.x || from.y == to.y)) {
        from = { Clamp(from.x, -1, width), Clamp(from.y, -1, height) };
        to = { Clamp(to.x, -1, width), Clamp(to.y, -1, height) };
        if (from == to) // the whole line lay beyond one edge
            from = to = { -1, -1 };
    }
    const auto within = [&](TPoint p) {
        return p.x >= -1 && p.x <= width && p.y >= -1 && p.y <= height
            && std::max(width, height) <= kLineCoordinateLimit;
    };
    return within(from) && within(to);
}

bool RowWork::Line(TPoint from, TPoint to, QRgb colour) {
    if (!Fits(from, to))
        return false;
    pieces_.emplace_back(Stepped { StepsOf(from, to, LeftOut::EndPoint), colour });
    return true;
}

bool RowWork::Outline(std::span<const TPoint> polygon, QRgb colour) {
    bool fits = true;
    ForEachEdge(polygon, [&](TPoint a, TPoint b) { fits = fits && Fits(a, b); });
    if (!fits)
        return false;
    AddKept(Shape::Outline, polygon, colour, [&] {
        std::vector<Span> spans;
        LineDirection direction;
        ForEachEdge(polygon, [&](TPoint a, TPoint b) {
            Fits(a, b);
            ForEachLineRun(
                a, b, LeftOut::LowerRightEnd, size_.width(), size_.height(),
                [&](int y, int x0, int x1) {
                    spans.push_back({ y, x0, x1 });
                },
                &direction);
        });
        return spans.empty() ? RowRanges { 0, { 0 }, {}, colour, false }
                             : Bucket(std::move(spans), colour);
    });
    return true;
}

// Each edge yields its crossings with the rows of pixel centres it spans, grouped by row, so
// the work grows with the polygon's height, not with its height times its number of edges.
void RowWork::Hatch(std::span<const TPoint> points, QRgb colour) {
    if (points.size() >= 3)
        AddKept(Shape::Hatch, points, colour, [&] { return LayOutHatch(points, colour); });
}

RowWork::RowRanges RowWork::LayOutHatch(std::span<const TPoint> points, QRgb colour) const {
    const auto [lowest, highest] = std::minmax_element(
        points.begin(), points.end(), [](TPoint a, TPoint b) { return a.y < b.y; });
    const int top = std::max(0, lowest->y);
    const int bottom = std::min(size_.height(), highest->y);
    if (top >= bottom)
        return { 0, { 0 }, {}, colour, true };

    // Rows whose centre y + 0.5 lies in [a.y, b.y) of an edge from a (upper) to b (lower).
    struct Crossing {
        int y;
        double x;
    };
    std::vector<Crossing> crossings;
    ForEachEdge(points, [&](TPoint a, TPoint b) {
        if (a.y == b.y)
            return;
        if (a.y > b.y)
            std::swap(a, b);
        const double slope = double(b.x - a.x) / (b.y - a.y);
        for (int y = std::max(top, a.y); y < std::min(bottom, b.y); ++y)
            crossings.push_back({ y, a.x + (y + 0.5 - a.y) * slope });
    });
    const std::vector<int> start = SortIntoRows(crossings, top, bottom - top);

    // Pixels whose centre x + 0.5 lies in [left, right) of a pair of crossings.
    const auto column = [this](double crossing) {
        return static_cast<int>(std::clamp(std::ceil(crossing - 0.5), 0.0, double(size_.width())));
    };
    RowRanges hatch { top, {}, {}, colour, true };
    hatch.rowStart.reserve(start.size());
    hatch.ranges.reserve(crossings.size());
    for (int row = 0; row < bottom - top; ++row) {
        hatch.rowStart.push_back(static_cast<int>(hatch.ranges.size()));
        const auto first = crossings.begin() + start[row];
        const auto last = crossings.begin() + start[row + 1];
        std::sort(first, last, [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        for (auto crossing = first; crossing + 1 < last; crossing += 2) {
            hatch.ranges.push_back(column(crossing->x));
            hatch.ranges.push_back(column((crossing + 1)->x));
        }
    }
    hatch.rowStart.push_back(static_cast<int>(hatch.ranges.size()));
    return hatch;
}

bool RowWork::IsRowWorkEllipse(int x, int y, int width, int height) {
    const auto within = [](std::int64_t from, std::int64_t extent) {
        return extent > 0 && from > -kCoordinateLimit && from + extent < kCoordinateLimit;
    };
    return within(x, width) && within(y, height);
}

// A frame draws the same orbit over and over: its outline is laid out once and kept while
// frames keep drawing it.
void RowWork::EllipseOutline(int left, int top, int width, int height, QRgb colour) {
    const TPoint corners[] = { { left, top }, { width, height } };
    AddKept(Shape::EllipseOutline, corners, colour,
        [&] { return LayOutEllipse(left, top, width, height, colour); });
}

// A frame draws the same orbit, and for most of a revolution the same sectors, tick after
// tick: the row work of the last few such shapes is laid out once and kept while frames keep
// drawing them.
void RowWork::AddKept(Shape shape, std::span<const TPoint> points, QRgb colour,
    const std::function<RowRanges()>& layOut) {
    struct Entry {
        Shape shape;
        std::vector<TPoint> points;
        QRgb colour;
        QSize size;
        Kept rows;
    };
    // The one drawn last at the end: a growing sector's new shapes each tick push out the
    // oldest, never the orbit drawn every tick.
    static std::vector<Entry> kept;
    const auto same = [&](const Entry& e) {
        return e.shape == shape && e.colour == colour && e.size == size_
            && std::equal(e.points.begin(), e.points.end(), points.begin(), points.end());
    };
    auto found = std::find_if(kept.begin(), kept.end(), same);
    if (found == kept.end()) {
        constexpr std::size_t kKept = 8;
        if (kept.size() == kKept)
            kept.erase(kept.begin());
        kept.push_back({ shape, { points.begin(), points.end() }, colour, size_,
            std::make_shared<const RowRanges>(layOut()) });
        found = kept.end() - 1;
    }
    std::rotate(found, found + 1, kept.end());
    pieces_.emplace_back(kept.back().rows);
}

// The midpoint rule: from the top and bottom towards the sides, each step yields a run of
// pixels on one row of the upper right quarter, mirrored into the other three. In the
// flatter part a row takes a run of several pixels, in the steeper part one.
//
// This is the rule by which Qt's raster engine outlines an aliased ellipse with a one-pixel
// pen (drawEllipse_midpoint_i in qpaintengine_raster.cpp), followed step for step and
// checked against Qt 6.4.2 by EllipseOutlinesAreThePaintersOutlines. Should an upgrade of Qt
// change how the engine outlines an ellipse, that test fails, not the program.
RowWork::RowRanges RowWork::LayOutEllipse(
    int left, int top, int width, int height, QRgb colour) const {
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
    if (spans.empty())
        return { 0, { 0 }, {}, colour, false };
    return Bucket(std::move(spans), colour);
}

RowWork::RowRanges RowWork::Bucket(std::vector<Span> spans, QRgb colour) {
    // A line's runs come in the order of their rows, up or down the image: no sort needed.
    const auto byRow = [](const Span& p, const Span& q) { return p.y < q.y; };
    if (std::is_sorted(spans.rbegin(), spans.rend(), byRow))
        std::reverse(spans.begin(), spans.end());
    if (std::is_sorted(spans.begin(), spans.end(), byRow)) {
        RowRanges rows { spans.front().y, {}, {}, colour, false };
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
    const auto [lowest, highest] = std::minmax_element(
        spans.begin(), spans.end(), [](const Span& p, const Span& q) { return p.y < q.y; });
    RowRanges rows { lowest->y, {}, {}, colour, false };
    const std::vector<int> start = SortIntoRows(spans, rows.top, highest->y - lowest->y + 1);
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
    if (const auto* stepped = std::get_if<Stepped>(&piece)) {
        ApplyLine(stepped->line, stepped->colour, bits, bytesPerLine, band);
        return;
    }
    const auto* held = std::get_if<RowRanges>(&piece);
    const RowRanges& rows = held != nullptr ? *held : *std::get<Kept>(piece);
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

// Along a steep line a step is a row, so the band's rows are its steps. Along a flatter one
// the row climbs by less than one a step, so the steps on the band's rows lie among its
// columns, within a step of where the line crosses the band's top and bottom.
void RowWork::ApplyLine(
    const LineSteps& line, QRgb colour, uchar* bits, qsizetype bytesPerLine, Area band) {
    const auto put = [&](TPoint p) {
        if (p.x >= band.left && p.x < band.right && p.y >= band.top && p.y < band.bottom)
            reinterpret_cast<QRgb*>(bits + p.y * bytesPerLine)[p.x] = colour;
    };
    int from = std::max(line.first, line.steep ? band.top : band.left);
    int to = std::min(line.last, line.steep ? band.bottom : band.right);
    if (!line.steep && from < to) {
        // The steps u - first at which the line's v reaches the band's top and bottom.
        const auto reaches = [&](int y) {
            const double below = double((std::int64_t { y } << 16) - line.v);
            return line.step == 0 ? (below > 0 ? HUGE_VAL : -HUGE_VAL) : below / line.step;
        };
        const double top = reaches(band.top), bottom = reaches(band.bottom);
        const double low = std::min(top, bottom), high = std::max(top, bottom);
        const auto step = [&](double offset) {
            return static_cast<int>(std::clamp(line.first + offset, double(from), double(to)));
        };
        std::tie(from, to) = std::pair(step(std::floor(low) - 1), step(std::ceil(high) + 1));
    }
    for (int u = from; u < to; ++u)
        put(line.At(u));
    if (line.extra)
        put(*line.extra);
}
