// The hatch printed from the SVG drawing lies on the pixels the screen hatches: each of its
// lines through the centres of a diagonal of hatched pixels.
#include "raster/display_list.h"
#include "raster/svg_canvas.h"
#include "whole_frame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr Rgb kHatch { 255, 255, 0 };
constexpr Rgb kOutline { 128, 128, 128 };

// Found from outside: the lines were x + y = 8k, a pixel's diagonal off the screen's hatch,
// which a comparison of blurred pictures could not see.
TEST(SvgHatch, RunsThroughTheCentresOfTheScreensHatchedPixels) {
    // A sector's fan of points, and the Sun that closes it.
    const std::vector<TPoint> fans[] = {
        { { 40, 10 }, { 60, 14 }, { 78, 25 }, { 90, 44 }, { 20, 60 } },
        { { 3, 3 }, { 97, 5 }, { 50, 77 } },
    };
    for (const std::vector<TPoint>& fan : fans) {
        DisplayList calls;
        calls.SetPenColor(kOutline);
        calls.SetBrushColor(kHatch);
        calls.SetBrushStyle(BrushStyle::BDiagonal);
        calls.Polygon(fan);
        const QImage screen = DrawnWhole(calls, QSize(100, 80), 1, { 255, 255, 255 });

        QPolygonF outline;
        for (const TPoint p : fan)
            outline << QPointF(p.x + 0.5, p.y + 0.5); // the SVG's points: the pixels' centres
        const QPainterPath hatch = HatchWithin(outline);
        ASSERT_GT(hatch.elementCount(), 0);
        struct Segment {
            double sum, left, right; // the line x + y = sum, from x = left to x = right
        };
        std::vector<Segment> segments;
        for (int i = 0; i + 1 < hatch.elementCount(); i += 2) {
            const QPointF a = hatch.elementAt(i), b = hatch.elementAt(i + 1);
            EXPECT_NEAR(a.x() + a.y(), b.x() + b.y(), 1e-9);
            segments.push_back({ a.x() + a.y(), std::min(a.x(), b.x()), std::max(a.x(), b.x()) });
        }
        int hatched = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                if (screen.pixelColor(x, y) != QColor(kHatch.r, kHatch.g, kHatch.b))
                    continue;
                ++hatched;
                const double cx = x + 0.5, cy = y + 0.5;
                bool onALine = false;
                for (const Segment& s : segments)
                    onALine = onALine
                        || (std::abs(cx + cy - s.sum) < 1e-9 && cx >= s.left - 1e-9
                            && cx <= s.right + 1e-9);
                EXPECT_TRUE(onALine) << "the hatched pixel (" << x << ", " << y << ")";
            }
        EXPECT_GT(hatched, 50);
    }
}

} // namespace
