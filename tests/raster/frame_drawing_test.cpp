// A frame drawn within a region has, there, the pixels of the frame drawn whole, and leaves
// every other pixel as it was: whatever the region, at every ratio of a screen's pixels.
#include "image_difference.h"
#include "raster/device_pixels.h"
#include "raster/display_list.h"
#include "raster/frame_drawing.h"
#include "whole_frame.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr Rgb kWhite { 255, 255, 255 };
const QSize kSize(160, 120); // of the frame, its pixels

class Scene {
public:
    explicit Scene(unsigned seed)
        : random_(seed) { }

    int Any(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    TPoint AnyPoint() { return { Any(-30, kSize.width() + 30), Any(-30, kSize.height() + 30) }; }
    Rgb AnyColour() {
        static constexpr Rgb colours[] = { { 255, 0, 0 }, { 0, 0, 0 }, { 255, 255, 0 },
            { 128, 128, 128 }, { 0, 255, 0 }, { 0, 128, 0 }, { 0, 0, 255 } };
        return colours[Any(0, 6)];
    }

    // A few calls of every kind: lines along the axes and across, some far beyond the frame;
    // hatched, solid and clear polygons; filled and outlined ellipses; labels.
    DisplayList Calls(bool labelsOnly = false) {
        DisplayList calls;
        for (int n = Any(1, 10); n > 0; --n) {
            calls.SetPenColor(AnyColour());
            calls.SetBrushColor(AnyColour());
            calls.SetBrushStyle(BrushStyle(Any(0, 2)));
            calls.SetFontColor(AnyColour());
            switch (labelsOnly ? 4 : Any(0, 4)) {
            case 0: {
                const TPoint from = AnyPoint();
                const TPoint to = Any(0, 3) == 0
                    ? TPoint { from.x + Any(-1000000, 1000000), from.y }
                    : AnyPoint();
                calls.Line(from, to);
                break;
            }
            case 1:
            case 2: {
                std::vector<TPoint> points(static_cast<std::size_t>(Any(1, 9)));
                for (TPoint& p : points)
                    p = AnyPoint();
                calls.Polygon(points);
                break;
            }
            case 3: {
                const TPoint a = AnyPoint(), b = AnyPoint();
                calls.Ellipse(a.x, a.y, b.x, b.y);
                break;
            }
            default:
                calls.TextOut(Any(-20, kSize.width()), Any(-10, kSize.height()),
                    Any(0, 1) ? "Planet" : "Sonne");
            }
        }
        return calls;
    }

    // Scattered rectangles of the image, of any size, as a tick's damage and a window
    // system's lost parts are.
    QRegion AnyRegion(QSize image) {
        QRegion region;
        for (int n = Any(1, 12); n > 0; --n)
            region
                += QRect(Any(-10, image.width()), Any(-10, image.height()), Any(1, 70), Any(1, 50));
        return region & QRect(QPoint(), image);
    }

private:
    std::mt19937 random_;
};

// The frame drawn whole, then within each region over an image that held something else:
// there it is the whole, beyond it what the image held.
void ExpectPartsAreTheWhole(qreal ratio, bool labelsOnly) {
    Scene scene(unsigned(ratio * 1000) + labelsOnly);
    for (int n = 0; n < 150; ++n) {
        const DisplayList calls = scene.Calls(labelsOnly);
        const QImage whole = DrawnWhole(calls, kSize, ratio);
        for (int part = 0; part < 3; ++part) {
            const QRegion region = scene.AnyRegion(whole.size());
            QImage image(whole.size(), QImage::Format_RGB32);
            image.fill(Qt::magenta);
            DrawFrameRegion(calls, image, ratio, region, kWhite);
            QImage expected(whole.size(), QImage::Format_RGB32);
            expected.fill(Qt::magenta);
            {
                QPainter painter(&expected);
                painter.setClipRegion(region);
                painter.drawImage(0, 0, whole);
            }
            ASSERT_EQ(ImageDifference(image, expected), "") << "scene " << n << " part " << part;
        }
    }
}

class Drawing : public testing::TestWithParam<qreal> { };

TEST_P(Drawing, ShapesWithinARegionAreTheWholeShapesThere) {
    ExpectPartsAreTheWhole(GetParam(), false);
}

// The labels are the painter's, whose pixels must not depend on what it is clipped to.
TEST_P(Drawing, LabelsWithinARegionAreTheWholeLabelsThere) {
    ExpectPartsAreTheWhole(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Ratios, Drawing,
    testing::Values(1.0, 1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 2.5, 3.0),
    [](const testing::TestParamInfo<qreal>& info) {
        return "times_" + std::to_string(int(std::lround(info.param * 100)));
    });

} // namespace
