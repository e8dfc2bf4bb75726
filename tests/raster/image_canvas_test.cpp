#include "raster/image_canvas.h"

#include <QPainter>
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
const QColor kBackground(0, 0, 255); // not white, so that "untouched" is visible

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}
QColor ToColour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

TEST(ImageCanvas, EllipseExcludesItsRightAndBottomEdges) {
    QImage image = Blank(12, 12);
    {
        ImageCanvas canvas(image);
        canvas.SetPenColor(kBlack);
        canvas.SetBrushColor(kRed);
        canvas.Ellipse(2, 2, 9, 9); // columns and rows 2 to 8
    }
    EXPECT_EQ(At(image, 2, 5), ToColour(kBlack));
    EXPECT_EQ(At(image, 8, 5), ToColour(kBlack));
    EXPECT_EQ(At(image, 5, 8), ToColour(kBlack));
    EXPECT_EQ(At(image, 5, 5), ToColour(kRed));
    EXPECT_EQ(At(image, 9, 5), kBackground);
    EXPECT_EQ(At(image, 5, 9), kBackground);
    EXPECT_EQ(At(image, 1, 5), kBackground);
}

TEST(ImageCanvas, ClearBrushLeavesTheInsideUntouched) {
    QImage image = Blank(12, 12);
    {
        ImageCanvas canvas(image);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.Ellipse(2, 2, 9, 9);
    }
    EXPECT_EQ(At(image, 5, 5), kBackground);
    EXPECT_EQ(At(image, 2, 5), ToColour(kBlack));
}

TEST(ImageCanvas, LineLeavesOutItsEndPoint) {
    QImage image = Blank(10, 10);
    {
        ImageCanvas canvas(image);
        canvas.SetPenColor(kRed);
        canvas.Line({ 1, 3 }, { 6, 3 });
        canvas.Line({ 2, 5 }, { 2, 9 });
    }
    EXPECT_EQ(At(image, 1, 3), ToColour(kRed));
    EXPECT_EQ(At(image, 5, 3), ToColour(kRed));
    EXPECT_EQ(At(image, 6, 3), kBackground);
    EXPECT_EQ(At(image, 2, 8), ToColour(kRed));
    EXPECT_EQ(At(image, 2, 9), kBackground);
}

// The hatch is a set of lines rising from left to right, 8 pixels apart, over untouched pixels.
TEST(ImageCanvas, HatchRisesFromLeftToRightOverUntouchedPixels) {
    QImage image = Blank(40, 40);
    const std::array<TPoint, 4> square { { { 0, 0 }, { 39, 0 }, { 39, 39 }, { 0, 39 } } };
    {
        ImageCanvas canvas(image);
        canvas.SetPenColor(kGray);
        canvas.SetBrushColor(kYellow);
        canvas.SetBrushStyle(BrushStyle::BDiagonal);
        canvas.Polygon(square);
    }
    for (int y = 1; y < 39; ++y) {
        for (int x = 1; x < 39; ++x) {
            const QColor expected = (x + y) % 8 == 0 ? ToColour(kYellow) : kBackground;
            ASSERT_EQ(At(image, x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(At(image, 0, 20), ToColour(kGray));
    EXPECT_EQ(At(image, 39, 20), ToColour(kGray));
}

// A pentagram's inner pentagon is crossed twice by every ray, so the alternate rule leaves it
// unfilled while its points are filled.
TEST(ImageCanvas, PolygonFillsByTheAlternateRule) {
    QImage image = Blank(80, 80);
    std::array<TPoint, 5> star;
    for (int i = 0; i < 5; ++i) {
        const double angle = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        star[i] = { static_cast<int>(std::lround(40 + 36 * std::cos(angle))),
            static_cast<int>(std::lround(40 + 36 * std::sin(angle))) };
    }
    {
        ImageCanvas canvas(image);
        canvas.SetPenColor(kGray);
        canvas.SetBrushColor(kYellow);
        canvas.SetBrushStyle(BrushStyle::BDiagonal);
        canvas.Polygon(star);
    }
    EXPECT_EQ(At(image, 40, 40), kBackground); // centre, on a hatch line: not filled
    EXPECT_EQ(At(image, 40, 16), ToColour(kYellow)); // top point, on a hatch line: filled
}

TEST(ImageCanvas, TwoPointPolygonIsALine) {
    QImage image = Blank(20, 20);
    const std::array<TPoint, 2> points { { { 2, 10 }, { 17, 10 } } };
    {
        ImageCanvas canvas(image);
        canvas.SetPenColor(kGray);
        canvas.SetBrushColor(kYellow);
        canvas.SetBrushStyle(BrushStyle::BDiagonal);
        canvas.Polygon(points);
    }
    for (const int x : { 2, 10, 17 })
        EXPECT_EQ(At(image, x, 10), ToColour(kGray)) << x;
    EXPECT_EQ(At(image, 1, 10), kBackground);
    EXPECT_EQ(At(image, 18, 10), kBackground);
    EXPECT_EQ(At(image, 10, 9), kBackground);
}

// Shapes are not smoothed: every pixel has the background's colour or one that was asked for.
TEST(ImageCanvas, ShapesUseOnlyTheColoursAskedFor) {
    QImage image = Blank(100, 100);
    const std::array<TPoint, 3> triangle { { { 5, 90 }, { 50, 10 }, { 95, 70 } } };
    {
        ImageCanvas canvas(image);
        canvas.SetPenColor(kGray);
        canvas.SetBrushColor(kYellow);
        canvas.SetBrushStyle(BrushStyle::BDiagonal);
        canvas.Polygon(triangle);
        canvas.SetPenColor(kBlack);
        canvas.SetBrushColor(kRed);
        canvas.SetBrushStyle(BrushStyle::Solid);
        canvas.Ellipse(10, 20, 77, 61);
        canvas.Line({ 3, 97 }, { 91, 4 });
    }
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    const std::set<QRgb> allowed { kBackground.rgb(), ToColour(kGray).rgb(),
        ToColour(kYellow).rgb(), ToColour(kBlack).rgb(), ToColour(kRed).rgb() };
    EXPECT_EQ(colours, allowed);
}

// Horizontal and vertical lines are drawn by the canvas itself; they must be the painter's
// lines to the pixel where they leave the image too. A line that runs left or up leaves out
// its end point and draws its start, so it is the painter's line one pixel further on.
TEST(ImageCanvas, AxisLinesAreThePaintersLines) {
    const struct {
        TPoint from, to;
    } cases[] = {
        { { 2, 3 }, { 15, 3 } },
        { { 15, 3 }, { 2, 3 } },
        { { 4, 1 }, { 4, 11 } },
        { { 4, 11 }, { 4, 1 } },
        { { -30, 0 }, { 50, 0 } },
        { { 19, -5 }, { 19, 40 } },
        { { 7, 13 }, { 7, -1 } },
        { { -5, 5 }, { 0, 5 } },
        { { 20, 5 }, { 9, 5 } },
        { { 3, 14 }, { 12, 14 } },
        { { 3, 15 }, { 12, 15 } },
        { { -1, 2 }, { -1, 9 } },
        { { -1073741824, 8 }, { 1073741824, 8 } },
    };
    for (const auto& c : cases) {
        QImage ours = Blank(20, 15), painters = Blank(20, 15);
        {
            ImageCanvas canvas(ours);
            canvas.SetPenColor(kRed);
            canvas.Line(c.from, c.to);
        }
        {
            QPainter painter(&painters);
            painter.setPen(QPen(ToColour(kRed), 0, Qt::SolidLine, Qt::FlatCap));
            // The way back from the end to the start, where the line runs left or up.
            const int backX = (c.from.x > c.to.x) - (c.from.x < c.to.x);
            const int backY = (c.from.y > c.to.y) - (c.from.y < c.to.y);
            if (backX > 0 || backY > 0)
                painter.drawLine(
                    c.to.x + backX, c.to.y + backY, c.from.x + backX, c.from.y + backY);
            else
                painter.drawLine(c.from.x, c.from.y, c.to.x, c.to.y);
        }
        EXPECT_EQ(ours, painters) << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << ","
                                  << c.to.y << ")";
    }
}

// Outlined ellipses are drawn by the canvas itself; they must be the painter's to the pixel, at
// odd and even sizes, thin, large, and where they leave the image.
TEST(ImageCanvas, EllipseOutlinesAreThePaintersOutlines) {
    std::mt19937 random(5);
    const auto any
        = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<QRect> rects { { 0, 0, 1, 1 }, { 3, 3, 2, 1 }, { 3, 3, 1, 7 },
        { -20, -10, 100, 60 }, { 5, 5, 500, 300 }, { -400, 10, 900, 31 } };
    for (int n = 0; n < 2000; ++n)
        rects.emplace_back(any(-30, 70), any(-30, 50), any(1, 90), any(1, 70));
    for (const QRect& r : rects) {
        const QSize size = r.width() > 100 ? QSize(520, 330) : QSize(60, 40);
        QImage ours = Blank(size.width(), size.height()), painters = ours.copy();
        {
            ImageCanvas canvas(ours);
            canvas.SetPenColor(kRed);
            canvas.SetBrushStyle(BrushStyle::Clear);
            canvas.Ellipse(r.x(), r.y(), r.x() + r.width() + 1, r.y() + r.height() + 1);
        }
        {
            QPainter painter(&painters);
            painter.setPen(QPen(ToColour(kRed), 0, Qt::SolidLine, Qt::FlatCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(r);
        }
        ASSERT_EQ(ours, painters) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
}

TEST(ImageCanvas, BackgroundReplacesWhatTheImageHeld) {
    QImage image = Blank(30, 20);
    {
        ImageCanvas canvas(image, Rgb { 255, 255, 255 });
        canvas.SetPenColor(kRed);
        canvas.Line({ 0, 10 }, { 30, 10 });
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(At(image, x, y), y == 10 ? ToColour(kRed) : QColor(Qt::white))
                << x << "," << y;
}

// The canvas holds some drawing back and does it later in one pass; whatever it holds back, the
// picture must be the one of doing every call at once. Random scenes of overlapping hatches,
// outlines, lines across the image and shapes the painter draws are drawn on one canvas and
// again with a fresh canvas for every call, which has nothing to hold back between calls.
TEST(ImageCanvas, DrawingHeldBackEndsAsIfDoneAtOnce) {
    using Call = std::function<void(Canvas&)>;
    const Rgb colours[] = { kRed, kBlack, kYellow, kGray, { 0, 255, 0 }, { 0, 128, 0 } };
    std::mt19937 random(20261220);
    const auto any
        = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto anyPoint = [&] { return TPoint { any(-10, 70), any(-10, 50) }; };
    for (int scene = 0; scene < 200; ++scene) {
        std::vector<Call> calls;
        for (int n = any(1, 12); n > 0; --n) {
            const Rgb pen = colours[any(0, 5)], brush = colours[any(0, 5)];
            switch (any(0, 4)) {
            case 0: { // a horizontal or vertical line
                const TPoint from = anyPoint();
                const TPoint to
                    = any(0, 1) ? TPoint { any(-10, 70), from.y } : TPoint { from.x, any(-10, 50) };
                calls.push_back([=](Canvas& c) {
                    c.SetPenColor(pen);
                    c.Line(from, to);
                });
                break;
            }
            case 1: {
                const TPoint from = anyPoint(), to = anyPoint();
                calls.push_back([=](Canvas& c) {
                    c.SetPenColor(pen);
                    c.Line(from, to);
                });
                break;
            }
            case 2:
            case 3: { // a hatched polygon
                std::vector<TPoint> points(static_cast<std::size_t>(any(1, 7)));
                for (TPoint& p : points)
                    p = anyPoint();
                calls.push_back([=](Canvas& c) {
                    c.SetPenColor(pen);
                    c.SetBrushColor(brush);
                    c.SetBrushStyle(BrushStyle::BDiagonal);
                    c.Polygon(points);
                });
                break;
            }
            case 4: {
                const TPoint a = anyPoint(), b = anyPoint();
                const bool outlined = any(0, 1);
                calls.push_back([=](Canvas& c) {
                    c.SetPenColor(pen);
                    c.SetBrushStyle(BrushStyle::Solid);
                    c.SetBrushColor(brush);
                    if (outlined)
                        c.SetBrushStyle(BrushStyle::Clear);
                    c.Ellipse(a.x, a.y, b.x, b.y);
                });
                break;
            }
            }
        }
        QImage together(60, 40, QImage::Format_RGB32), oneByOne = together;
        {
            ImageCanvas canvas(together, Rgb { 255, 255, 255 });
            for (const Call& call : calls)
                call(canvas);
        }
        oneByOne.fill(Qt::white);
        for (const Call& call : calls) {
            ImageCanvas canvas(oneByOne);
            call(canvas);
        }
        ASSERT_EQ(together, oneByOne) << "scene " << scene;
    }
}

// Lines drawn within a clip of scattered small rectangles, as a tick's damage is, colour the
// pixels of the whole lines there and nothing else: steep and flat ones in both directions,
// ones along an axis, and ones running off the image.
TEST(ImageCanvas, ClippedLinesAreTheWholeLinesWithinTheClip) {
    std::mt19937 random(20261221);
    const auto any
        = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const QRect area(0, 0, 300, 200);
    for (int scene = 0; scene < 100; ++scene) {
        std::vector<std::pair<TPoint, TPoint>> lines;
        for (int n = any(1, 6); n > 0; --n) {
            const TPoint from { any(-1, 300), any(-1, 200) };
            const int kind = any(0, 2);
            const TPoint to = kind == 0 ? TPoint { any(-1, 300), any(-1, 200) }
                : kind == 1             ? TPoint { any(-1, 300), from.y }
                                        : TPoint { from.x, any(-1, 200) };
            lines.emplace_back(from, to);
        }
        QRegion clip;
        for (int n = any(1, 40); n > 0; --n)
            clip += QRect(any(-8, 299), any(-8, 199), any(1, 40), any(1, 24));
        clip &= area;

        QImage whole = Blank(300, 200), clipped = Blank(300, 200);
        {
            ImageCanvas canvas(whole, Rgb { 255, 255, 255 });
            for (const auto& [from, to] : lines)
                canvas.Line(from, to);
        }
        {
            ImageCanvas canvas(clipped);
            canvas.ClipTo(clip, Rgb { 255, 255, 255 });
            for (const auto& [from, to] : lines)
                canvas.Line(from, to);
        }
        QImage expected = Blank(300, 200);
        {
            QPainter painter(&expected);
            painter.setClipRegion(clip);
            painter.drawImage(0, 0, whole);
        }
        ASSERT_EQ(clipped, expected) << "scene " << scene;
    }
}

TEST(ImageCanvas, TextHangsFromItsTopLeftCorner) {
    QImage image = Blank(120, 60);
    {
        ImageCanvas canvas(image);
        canvas.SetFontColor(kBlack);
        canvas.TextOut(30, 20, "Planet");
    }
    int top = image.height(), left = image.width(), bottom = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != kBackground) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            }
        }
    }
    EXPECT_GE(top, 20);
    EXPECT_LE(top, 24); // the capital P reaches close to the cell's top
    EXPECT_GE(left, 30);
    EXPECT_LE(left, 32);
    EXPECT_LT(bottom, 20 + 14);
}

TEST(ImageCanvas, TextWidthGrowsWithTheText) {
    QImage image = Blank(10, 10);
    ImageCanvas canvas(image);
    EXPECT_GT(canvas.TextWidth("Planet"), canvas.TextWidth("Plan"));
    EXPECT_GT(canvas.TextWidth("Sonne"), 20);
}

} // namespace
