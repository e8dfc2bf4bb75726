// The drawing engine's rules at one pixel per pixel, which are the Windows drawing conventions
// the frame keeps: a box's right and bottom edges excluded, a line without its end point, the
// hatch over untouched pixels, the alternate fill rule, no smoothing of shapes.
#include "raster/display_list.h"
#include "whole_frame.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr Rgb kRed { 255, 0, 0 };
constexpr Rgb kBlack { 0, 0, 0 };
constexpr Rgb kYellow { 255, 255, 0 };
constexpr Rgb kGray { 128, 128, 128 };
constexpr Rgb kBackground { 0, 0, 255 }; // not white, so that "untouched" is visible

QColor ToColour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The calls drawn on an image of the background.
QImage Drawn(QSize size, const std::function<void(Canvas&)>& draw) {
    DisplayList calls;
    draw(calls);
    return DrawnWhole(calls, size, 1, kBackground);
}

// The pixels of an image that are not the background.
std::set<std::pair<int, int>> Coloured(const QImage& image) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != ToColour(kBackground))
                pixels.insert({ x, y });
    return pixels;
}

TEST(PixelRules, EllipseExcludesItsRightAndBottomEdges) {
    const QImage image = Drawn(QSize(12, 12), [](Canvas& c) {
        c.SetPenColor(kBlack);
        c.SetBrushColor(kRed);
        c.Ellipse(2, 2, 9, 9); // columns and rows 2 to 8
    });
    EXPECT_EQ(image.pixelColor(2, 5), ToColour(kBlack));
    EXPECT_EQ(image.pixelColor(8, 5), ToColour(kBlack));
    EXPECT_EQ(image.pixelColor(5, 8), ToColour(kBlack));
    EXPECT_EQ(image.pixelColor(5, 5), ToColour(kRed));
    EXPECT_EQ(image.pixelColor(9, 5), ToColour(kBackground));
    EXPECT_EQ(image.pixelColor(5, 9), ToColour(kBackground));
    EXPECT_EQ(image.pixelColor(1, 5), ToColour(kBackground));
}

TEST(PixelRules, ClearBrushLeavesTheInsideUntouched) {
    const QImage image = Drawn(QSize(12, 12), [](Canvas& c) {
        c.SetBrushStyle(BrushStyle::Clear);
        c.Ellipse(2, 2, 9, 9);
    });
    EXPECT_EQ(image.pixelColor(5, 5), ToColour(kBackground));
    EXPECT_EQ(image.pixelColor(2, 5), ToColour(kBlack));
}

struct Direction {
    const char* name;
    TPoint from, to;
};

class Line : public testing::TestWithParam<Direction> { };

// A line has its start and not its end, whichever way it runs, and one pixel for each step
// along its longer axis.
TEST_P(Line, DrawsItsStartOnePixelAStepAndLeavesOutItsEnd) {
    const auto [name, from, to] = GetParam();
    const QImage image = Drawn(QSize(100, 70), [&](Canvas& c) {
        c.SetPenColor(kRed);
        c.Line(from, to);
    });
    const auto pixels = Coloured(image);
    EXPECT_TRUE(pixels.contains({ from.x, from.y }));
    EXPECT_FALSE(pixels.contains({ to.x, to.y }));
    const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
    std::set<int> steps;
    for (const auto& [x, y] : pixels)
        EXPECT_TRUE(steps.insert(steep ? y : x).second) << "two pixels at one step";
    EXPECT_EQ(int(steps.size()), std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)));
}

INSTANTIATE_TEST_SUITE_P(EveryDirection, Line,
    testing::Values(Direction { "right", { 10, 20 }, { 40, 31 } },
        Direction { "left", { 40, 31 }, { 10, 20 } }, Direction { "down", { 50, 10 }, { 57, 60 } },
        Direction { "up", { 57, 60 }, { 50, 10 } },
        Direction { "up_left_45", { 30, 30 }, { 10, 10 } },
        Direction { "left_flat", { 90, 5 }, { 20, 5 } },
        Direction { "down_straight", { 3, 1 }, { 3, 60 } }),
    [](const auto& info) { return std::string(info.param.name); });

// Between its ends each pixel of a line is the one nearest to it, so that a line and the same
// line drawn back differ only at their ends; where it passes exactly between two it takes the
// lower or the right one.
TEST(PixelRules, LinePixelsAreTheNearestToIt) {
    std::mt19937 random(9);
    for (int n = 0; n < 1000; ++n) {
        const TPoint a { int(random() % 60), int(random() % 40) };
        const TPoint b { int(random() % 60), int(random() % 40) };
        const QImage image = Drawn(QSize(60, 40), [&](Canvas& c) {
            c.SetPenColor(kRed);
            c.Line(a, b);
        });
        const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
        for (const auto& [x, y] : Coloured(image)) {
            // The line's other coordinate at this step, and the pixel nearest to it.
            const double u = steep ? y : x;
            const double v = (steep ? a.x : a.y)
                + (u - (steep ? a.y : a.x)) * (steep ? b.x - a.x : b.y - a.y)
                    / (steep ? b.y - a.y : b.x - a.x);
            ASSERT_EQ(steep ? x : y, int(std::floor(v + 0.5)))
                << a.x << "," << a.y << " to " << b.x << "," << b.y;
        }
    }
}

TEST(PixelRules, LineToItselfDrawsNothing) {
    const QImage image = Drawn(QSize(10, 10), [](Canvas& c) { c.Line({ 5, 6 }, { 5, 6 }); });
    EXPECT_TRUE(Coloured(image).empty());
}

// The hatch is a set of lines rising from left to right, 8 pixels apart, over untouched pixels.
TEST(PixelRules, HatchRisesFromLeftToRightOverUntouchedPixels) {
    const std::array<TPoint, 4> square { { { 0, 0 }, { 39, 0 }, { 39, 39 }, { 0, 39 } } };
    const QImage image = Drawn(QSize(40, 40), [&](Canvas& c) {
        c.SetPenColor(kGray);
        c.SetBrushColor(kYellow);
        c.SetBrushStyle(BrushStyle::BDiagonal);
        c.Polygon(square);
    });
    for (int y = 1; y < 39; ++y)
        for (int x = 1; x < 39; ++x)
            ASSERT_EQ(image.pixelColor(x, y),
                (x + y) % 8 == 0 ? ToColour(kYellow) : ToColour(kBackground))
                << x << "," << y;
    EXPECT_EQ(image.pixelColor(0, 20), ToColour(kGray));
    EXPECT_EQ(image.pixelColor(39, 20), ToColour(kGray));
}

// A pentagram's inner pentagon is crossed twice by every ray, so the alternate rule leaves it
// unfilled while its points are filled.
TEST(PixelRules, PolygonFillsByTheAlternateRule) {
    std::array<TPoint, 5> star;
    for (int i = 0; i < 5; ++i) {
        const double angle = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        star[i] = { static_cast<int>(std::lround(40 + 36 * std::cos(angle))),
            static_cast<int>(std::lround(40 + 36 * std::sin(angle))) };
    }
    const QImage image = Drawn(QSize(80, 80), [&](Canvas& c) {
        c.SetPenColor(kGray);
        c.SetBrushColor(kYellow);
        c.Polygon(star);
    });
    EXPECT_EQ(image.pixelColor(40, 40), ToColour(kBackground)); // the centre
    EXPECT_EQ(image.pixelColor(40, 16), ToColour(kYellow)); // the top point
}

TEST(PixelRules, TwoPointPolygonIsALine) {
    const std::array<TPoint, 2> points { { { 2, 10 }, { 17, 10 } } };
    const QImage image = Drawn(QSize(20, 20), [&](Canvas& c) {
        c.SetPenColor(kGray);
        c.SetBrushColor(kYellow);
        c.SetBrushStyle(BrushStyle::BDiagonal);
        c.Polygon(points);
    });
    for (const int x : { 2, 10, 17 })
        EXPECT_EQ(image.pixelColor(x, 10), ToColour(kGray)) << x;
    EXPECT_EQ(image.pixelColor(1, 10), ToColour(kBackground));
    EXPECT_EQ(image.pixelColor(18, 10), ToColour(kBackground));
    EXPECT_EQ(image.pixelColor(10, 9), ToColour(kBackground));
}

// Shapes are not smoothed: every pixel has the background's colour or one that was asked for.
TEST(PixelRules, ShapesUseOnlyTheColoursAskedFor) {
    const std::array<TPoint, 3> triangle { { { 5, 90 }, { 50, 10 }, { 95, 70 } } };
    const QImage image = Drawn(QSize(100, 100), [&](Canvas& c) {
        c.SetPenColor(kGray);
        c.SetBrushColor(kYellow);
        c.SetBrushStyle(BrushStyle::BDiagonal);
        c.Polygon(triangle);
        c.SetPenColor(kBlack);
        c.SetBrushColor(kRed);
        c.SetBrushStyle(BrushStyle::Solid);
        c.Ellipse(10, 20, 77, 61);
        c.Line({ 3, 97 }, { 91, 4 });
    });
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    const std::set<QRgb> allowed { ToColour(kBackground).rgb(), ToColour(kGray).rgb(),
        ToColour(kYellow).rgb(), ToColour(kBlack).rgb(), ToColour(kRed).rgb() };
    EXPECT_EQ(colours, allowed);
}

// An ellipse's outline reaches the four sides of its box and no further, is one closed line of
// pixels that touch at a side or a corner, and is as symmetric as its box; it is never two
// pixels thick but at a tip sharper than a pixel, where the ellipse is; its inside fills all it
// encloses: at odd and even sizes, round, flat and thin.
TEST(PixelRules, EllipseOutlineIsOneThinClosedSymmetricLineAroundItsInside) {
    std::mt19937 random(5);
    std::vector<QSize> boxes { { 1, 1 }, { 2, 1 }, { 1, 7 }, { 11, 11 }, { 21, 21 }, { 22, 22 },
        { 300, 9 } };
    for (int n = 0; n < 400; ++n)
        boxes.emplace_back(1 + int(random() % 90), 1 + int(random() % 70));
    for (const QSize box : boxes) {
        const QSize size = box + QSize(4, 4);
        const QImage image = Drawn(size, [&](Canvas& c) {
            c.SetPenColor(kBlack);
            c.SetBrushColor(kRed);
            c.Ellipse(2, 2, 2 + box.width(), 2 + box.height());
        });
        const auto at = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < size.width() && y < size.height()
                ? image.pixelColor(x, y)
                : ToColour(kBackground);
        };
        const auto outline = [&](int x, int y) { return at(x, y) == ToColour(kBlack); };
        // Its tips are rounder than a pixel where their radius, a² / b, is a pixel or more.
        const double a = (box.width() - 1) / 2.0, b = (box.height() - 1) / 2.0;
        const bool round = a * a >= b && b * b >= a;
        const std::string name = std::to_string(box.width()) + "x" + std::to_string(box.height());
        std::set<std::pair<int, int>> pixels;
        int left = size.width(), right = -1, top = size.height(), bottom = -1;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (outline(x, y)) {
                    pixels.insert({ x, y });
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    // Mirrored about the box's centre, across and down.
                    ASSERT_TRUE(outline(3 + box.width() - x, y)) << name << " at " << x << "," << y;
                    ASSERT_TRUE(outline(x, 3 + box.height() - y))
                        << name << " at " << x << "," << y;
                    ASSERT_FALSE(
                        round && outline(x + 1, y) && outline(x, y + 1) && outline(x + 1, y + 1))
                        << name << " two pixels thick at " << x << "," << y;
                }
        ASSERT_EQ(QRect(QPoint(left, top), QPoint(right, bottom)), QRect(QPoint(2, 2), box))
            << name;
        // One closed line: all its pixels reached from one, through neighbours.
        std::set<std::pair<int, int>> reached { *pixels.begin() };
        std::vector<std::pair<int, int>> open { *pixels.begin() };
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (pixels.contains({ x + dx, y + dy })
                        && reached.insert({ x + dx, y + dy }).second)
                        open.push_back({ x + dx, y + dy });
        }
        ASSERT_EQ(reached.size(), pixels.size()) << name << " has gaps";
        // Every row is coloured from its first outline pixel to its last.
        for (int y = top; y <= bottom; ++y) {
            int first = right, last = left;
            for (int x = left; x <= right; ++x)
                if (outline(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            for (int x = first; x <= last; ++x)
                ASSERT_NE(at(x, y), ToColour(kBackground)) << name << " open at " << x << "," << y;
        }
    }
}

// The outline rule in whole numbers, for a box of whole pixels: twice the offsets from the
// centre are whole, so each comparison of the outline with a pixel's edge is one of integers.
// Column x's pixels span [L, L + 2] in twice the offset from the centre, its centre line at
// L + 1; the outline turns 45° at ±W²/√(W² + H²) across, ±H²/√(W² + H²) down, for W and H
// twice the half axes. Where the outline lies exactly on an edge, the outer pixel.
std::set<std::pair<int, int>> EllipseOutlineInWholeNumbers(int x1, int y1, int x2, int y2) {
    using Whole = std::int64_t;
    const Whole W = x2 - x1 - 1, H = y2 - y1 - 1;
    std::set<std::pair<int, int>> pixels;
    // Each half: `along` the columns (the flat part) or the rows (the steep part).
    const auto half = [&](Whole major, Whole minor, Whole first, Whole last, Whole sum,
                          Whole acrossSum, bool columns) {
        // Twice the half chord at offset u (twice over) is at least k: (minor²(major² − u²)
        // ≥ k²·major²), with nothing under the root counting as 0.
        const auto chordAtLeast = [&](Whole u, Whole k) {
            return k <= 0
                || minor * minor * std::max<Whole>(0, major * major - u * u)
                >= k * k * major * major;
        };
        // A span [L, L + 2] meets the turn's range [−T, T], T² = major⁴/(W² + H²).
        const auto withinTurn = [&](Whole m) {
            return m <= 0 || m * m * (W * W + H * H) <= major * major * major * major;
        };
        for (Whole i = first; i <= last; ++i) {
            const Whole L = 2 * i - sum;
            if (!withinTurn(-(L + 2)) || !withinTurn(L))
                continue;
            const Whole u = L + 1;
            // The near side: the pixel r with 2r < acrossSum − chord ≤ 2r + 2.
            Whole r = (acrossSum - minor) / 2 - 2;
            while (!(chordAtLeast(u, acrossSum - 2 * r - 2) && !chordAtLeast(u, acrossSum - 2 * r)))
                ++r;
            // The far side: the pixel s with 2s − acrossSum ≤ chord < 2s + 2 − acrossSum.
            Whole f = (acrossSum + minor) / 2 + 2;
            while (!(chordAtLeast(u, 2 * f - acrossSum) && !chordAtLeast(u, 2 * f + 2 - acrossSum)))
                --f;
            for (const Whole other : { r, f })
                pixels.insert(
                    columns ? std::pair(int(i), int(other)) : std::pair(int(other), int(i)));
        }
    };
    half(W, H, x1, x2 - 1, x1 + x2, y1 + y2, true);
    half(H, W, y1, y2 - 1, y1 + y2, x1 + x2, false);
    return pixels;
}

// Found from outside: the half chord was rounded to 2⁻²⁰ of a pixel, which made a near-tie a
// tie and took the outer pixel: Ellipse(6, 43, 160, 132) drew (71, 43) where the outline at
// column 71 lies at y = 44.00000012.
TEST(PixelRules, EllipseOutlineIsTheRuleInWholeNumbers) {
    struct Box {
        int x1, y1, x2, y2;
    };
    std::vector<Box> boxes { { 6, 43, 160, 132 }, { 2, 2, 9, 9 }, { 1, 1, 26, 6 } };
    std::mt19937 random(41);
    for (int n = 0; n < 3000; ++n) {
        const int x1 = 1 + int(random() % 9), y1 = 1 + int(random() % 9);
        boxes.push_back({ x1, y1, x1 + 3 + int(random() % 170), y1 + 3 + int(random() % 140) });
    }
    for (const Box b : boxes) {
        const QImage image = Drawn(QSize(b.x2 + 2, b.y2 + 2), [&](Canvas& c) {
            c.SetPenColor(kBlack);
            c.SetBrushStyle(BrushStyle::Clear);
            c.Ellipse(b.x1, b.y1, b.x2, b.y2);
        });
        ASSERT_EQ(Coloured(image), EllipseOutlineInWholeNumbers(b.x1, b.y1, b.x2, b.y2))
            << "Ellipse(" << b.x1 << ", " << b.y1 << ", " << b.x2 << ", " << b.y2 << ")";
    }
}

} // namespace
