#include "raster/line_pixels.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr int kWidth = 300, kHeight = 200;

Pixels Laid(TPoint from, TPoint to, LeftOut leftOut, LineDirection* before = nullptr) {
    Pixels pixels;
    ForEachLineRun(
        from, to, leftOut, kWidth, kHeight,
        [&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x)
                EXPECT_TRUE(pixels.insert({ x, y }).second) << "a pixel twice";
        },
        before);
    return pixels;
}

Pixels Painted(const std::vector<QLine>& lines) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawLines(lines.data(), int(lines.size()));
    }
    Pixels pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                pixels.insert({ x, y });
    return pixels;
}

// The raster engine's lines, to the pixel, for ends anywhere within a pixel of the image: long
// and short, steep and flat, in every direction.
TEST(LinePixels, AreThePaintersLines) {
    std::mt19937 random(4);
    for (int line = 0; line < 3000; ++line) {
        const TPoint from { int(random() % (kWidth + 2)) - 1, int(random() % (kHeight + 2)) - 1 };
        TPoint to { int(random() % (kWidth + 2)) - 1, int(random() % (kHeight + 2)) - 1 };
        if (line % 2 == 0)
            to = { from.x + int(random() % 13) - 6, from.y + int(random() % 13) - 6 };
        ASSERT_EQ(
            Laid(from, to, LeftOut::LowerRightEnd), Painted({ QLine(from.x, from.y, to.x, to.y) }))
            << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
}

// A polygon's outline, its edges drawn in one call, as a sector's outline is: an edge that runs
// back the way the last one came has the engine add a pixel at its first end.
TEST(LinePixels, OutlinesAreThePaintersOutlines) {
    std::mt19937 random(11);
    for (int outline = 0; outline < 3000; ++outline) {
        std::vector<TPoint> points(2 + random() % 6);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPoint last = i > 0 ? points[i - 1] : TPoint { kWidth / 2, kHeight / 2 };
            points[i] = outline % 2 == 0
                ? TPoint { int(random() % kWidth), int(random() % kHeight) }
                : TPoint { std::clamp(last.x + int(random() % 9) - 4, 0, kWidth - 1),
                      std::clamp(last.y + int(random() % 9) - 4, 0, kHeight - 1) };
        }
        std::vector<QLine> lines;
        Pixels laid;
        LineDirection direction;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPoint a = points[i], b = points[(i + 1) % points.size()];
            lines.emplace_back(a.x, a.y, b.x, b.y);
            laid.merge(Laid(a, b, LeftOut::LowerRightEnd, &direction));
        }
        ASSERT_EQ(laid, Painted(lines)) << "outline " << outline;
    }
}

struct Direction {
    const char* name;
    TPoint from, to;
};

class EndPointLeftOut : public testing::TestWithParam<Direction> { };

// The Windows interface leaves out the end point whichever way the line runs, and draws its
// start; the raster engine leaves out the end further down or right.
TEST_P(EndPointLeftOut, InEveryDirection) {
    const auto [name, from, to] = GetParam();
    const Pixels pixels = Laid(from, to, LeftOut::EndPoint);
    EXPECT_TRUE(pixels.contains({ from.x, from.y }));
    EXPECT_FALSE(pixels.contains({ to.x, to.y }));
    EXPECT_EQ(
        pixels.size(), std::size_t(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y))));
}

INSTANTIATE_TEST_SUITE_P(Lines, EndPointLeftOut,
    testing::Values(Direction { "right", { 10, 20 }, { 40, 31 } },
        Direction { "left", { 40, 31 }, { 10, 20 } }, Direction { "down", { 50, 10 }, { 57, 60 } },
        Direction { "up", { 57, 60 }, { 50, 10 } },
        Direction { "up_left_45", { 30, 30 }, { 10, 10 } },
        Direction { "left_flat", { 90, 5 }, { 20, 5 } }),
    [](const auto& info) { return std::string(info.param.name); });

// Between its ends a line is the same whichever end is left out.
TEST(LinePixels, EndPointRuleDiffersOnlyAtTheEnds) {
    std::mt19937 random(9);
    for (int line = 0; line < 2000; ++line) {
        const TPoint from { int(random() % kWidth), int(random() % kHeight) };
        const TPoint to { int(random() % kWidth), int(random() % kHeight) };
        Pixels windows = Laid(from, to, LeftOut::EndPoint);
        Pixels engine = Laid(from, to, LeftOut::LowerRightEnd);
        const bool steep = std::abs(to.x - from.x) < std::abs(to.y - from.y);
        const auto atAnEnd = [&](const std::pair<int, int>& p) {
            const int u = steep ? p.second : p.first;
            return u == (steep ? from.y : from.x) || u == (steep ? to.y : to.x);
        };
        std::erase_if(windows, atAnEnd);
        std::erase_if(engine, atAnEnd);
        ASSERT_EQ(windows, engine) << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
}

// A line from a point to itself: the engine draws that pixel, the Windows interface nothing.
TEST(LinePixels, LineToItself) {
    EXPECT_EQ(Laid({ 5, 6 }, { 5, 6 }, LeftOut::LowerRightEnd), (Pixels { { 5, 6 } }));
    EXPECT_TRUE(Laid({ 5, 6 }, { 5, 6 }, LeftOut::EndPoint).empty());
}

} // namespace
