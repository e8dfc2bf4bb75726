#include "raster/ellipse_outline.h"

#include <algorithm>
#include <cstdint>

namespace {

// Beyond this the raster engine strokes an ellipse as a path, with other pixels.
constexpr std::int64_t kCoordinateLimit = 32767;

// The midpoint rule: from the top and bottom towards the sides, each step yields a run of
// pixels on one row of the upper right quarter, which the caller mirrors into the other three:
// run(x, y, length), x and y from the centre. In the flatter part a row takes a run of
// several pixels, in the steeper part one. Where the ellipse is very flat the first runs reach
// well past its rectangle, as the engine's do.
//
// This is the rule by which Qt's raster engine outlines an aliased ellipse with a one-pixel
// pen (drawEllipse_midpoint_i in qpaintengine_raster.cpp), followed step for step and
// checked against Qt 6.4.2 by EllipseOutlinesAreThePaintersOutlines. Should an upgrade of Qt
// change how the engine outlines an ellipse, that test fails, not the program.
template <class Run> void ForEachQuarterRun(int width, int height, Run&& run) {
    const double a = width / 2.0, b = height / 2.0;
    int x = 0, y = (height + 1) / 2, startX = 0;
    double d = b * b - a * a * b + 0.25 * a * a;
    while (a * a * (2 * y - 1) > 2 * b * b * (x + 1)) {
        if (d < 0) {
            d += b * b * (2 * x + 3);
            ++x;
        } else {
            d += b * b * (2 * x + 3) + a * a * (-2 * y + 2);
            run(startX, y, x - startX + 1);
            startX = ++x;
            --y;
        }
    }
    run(startX, y, x - startX + 1);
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
        run(x, y, 1);
    }
}

// A quarter's run mirrored into the four quarters: the two runs of the upper row, and those
// of the lower row where it is another row, each as (row, first column, count).
struct Mirrored {
    int upperY, lowerY, leftX, leftLength, rightX, length;
};

Mirrored Mirror(int left, int top, int width, int height, int x, int y, int length) {
    const int midX = left + (width + 1) / 2, midY = top + (height + 1) / 2;
    const int rightX = midX + x;
    const int leftX = midX - x - (length - 1) - (width & 1);
    return { midY - y, midY + y - (height & 1), leftX, std::min(length, rightX - leftX), rightX,
        length };
}

} // namespace

bool IsMidpointEllipse(int x, int y, int width, int height) {
    const auto within = [](std::int64_t from, std::int64_t extent) {
        return extent > 0 && from > -kCoordinateLimit && from + extent < kCoordinateLimit;
    };
    return within(x, width) && within(y, height);
}

RowRanges LayOutEllipseOutline(int left, int top, int width, int height, QRgb colour, QSize image) {
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(width + height) * 2);
    ForEachQuarterRun(width, height, [&](int x, int y, int length) {
        if (length == 0)
            return;
        const Mirrored m = Mirror(left, top, width, height, x, y, length);
        const auto add = [&](int row, int from, int count) {
            const int to = std::min(from + count, image.width());
            from = std::max(from, 0);
            if (row >= 0 && row < image.height() && from < to)
                spans.push_back({ row, from, to });
        };
        add(m.upperY, m.leftX, m.leftLength);
        add(m.upperY, m.rightX, m.length);
        if (m.upperY < m.lowerY) { // where the two halves meet, the lower run is the upper one
            add(m.lowerY, m.leftX, m.leftLength);
            add(m.lowerY, m.rightX, m.length);
        }
    });
    return Bucket(std::move(spans), colour);
}

// The runs reach farthest from the centre across, and farthest up and down, in the quarter; the
// box mirrors those, as Mirror() mirrors each run.
QRect MidpointEllipseExtent(int left, int top, int width, int height) {
    int reach = 0, rise = 0; // the largest x + length, and y, of a run
    ForEachQuarterRun(width, height, [&](int x, int y, int length) {
        if (length == 0)
            return;
        reach = std::max(reach, x + length);
        rise = std::max(rise, y);
    });
    if (reach == 0)
        return {};
    const int midX = left + (width + 1) / 2, midY = top + (height + 1) / 2;
    return QRect(QPoint(midX - reach + 1 - (width & 1), midY - rise),
        QPoint(midX + reach - 1, midY + rise - (height & 1)));
}
