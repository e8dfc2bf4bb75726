#include "device_region.h"
#include "image_difference.h"
#include "manual_counter.h"
#include "raster/call_bounds.h"
#include "raster/damage.h"
#include "raster/damage_tiles.h"
#include "raster/device_pixels.h"
#include "raster/frame_drawing.h"
#include "render/frame.h"
#include "render/sectors.h"
#include "whole_frame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr Rgb kWhite { 255, 255, 255 };

// A frame's calls and its pixels, drawn whole on a fresh image at a ratio.
struct Frame {
    DisplayList calls;
    QImage pixels;
};

// A scene the frames are drawn from: the window's inputs, its sectors and its clock.
struct Scene {
    FrameInputs inputs { 707, 524, 60, 60, 60, View::SecondLaw };
    SectorState sectors;
    ManualCounter counter;
    qreal ratio = 1;

    QSize Size() const { return QSize(inputs.width, inputs.height); }

    Frame Draw() {
        Frame frame;
        DrawFrame(frame.calls, inputs, sectors, counter);
        frame.pixels = DrawnWhole(frame.calls, Size(), ratio);
        return frame;
    }

    // The next tick of the animation, 10 ms on.
    void Tick() {
        inputs.angle = inputs.angle >= 360 ? 0 : inputs.angle + 1;
        counter.now += 10;
    }
};

// The device pixels that the damage of `now` against `before` leaves out where the two frames
// differ.
int UndamagedDifferences(const Frame& before, const Frame& now, QSize size, qreal ratio) {
    const QRegion damage = Damage(before.calls, now.calls, size, ratio);
    int missed = 0;
    for (int y = 0; y < now.pixels.height(); ++y)
        for (int x = 0; x < now.pixels.width(); ++x)
            if (before.pixels.pixel(x, y) != now.pixels.pixel(x, y)
                && !damage.contains(QPoint(x, y)))
                ++missed;
    return missed;
}

// One random change of the scene: mostly a tick, now and then a new view, eccentricity or
// angle, or a pause in which the running sector ends.
void RandomStep(Scene& scene, std::mt19937& random) {
    switch (random() % 40) {
    case 0:
        scene.inputs.view = View(random() % 3);
        break;
    case 1:
        scene.inputs.p1 = int(random() % 99);
        EmptySectors(scene.sectors);
        break;
    case 2:
        scene.inputs.p2 = int(random() % 99);
        break;
    case 3:
        scene.inputs.angle = int(random() % 361);
        break;
    case 4:
        scene.counter.now += 600;
        break;
    default:
        scene.Tick();
    }
}

// The last small enough that a planet laid out at its own place lies beyond it.
const QSize kSizes[] = { QSize(707, 524), QSize(240, 500), QSize(1100, 300), QSize(129, 97) };

class AtRatio : public testing::TestWithParam<qreal> { };

std::string RatioName(const testing::TestParamInfo<qreal>& info) {
    return "times_" + std::to_string(int(std::lround(info.param * 100)));
}

// Whatever changes between two frames (angles, views, eccentricities, sectors that start,
// grow, end and are cleared), every pixel that differs lies in the damage, at the screen's own
// pixels.
TEST_P(AtRatio, DamageCoversEveryPixelThatDiffers) {
    std::mt19937 random(20261221);
    const int steps = GetParam() == 1 ? 450 : 120;
    for (const QSize size : kSizes) {
        Scene scene;
        scene.ratio = GetParam();
        scene.inputs.width = size.width();
        scene.inputs.height = size.height();
        Frame last = scene.Draw();
        for (int step = 0; step < steps; ++step) {
            RandomStep(scene, random);
            Frame next = scene.Draw();
            ASSERT_EQ(UndamagedDifferences(last, next, size, scene.ratio), 0)
                << size.width() << "x" << size.height() << " step " << step << " angle "
                << scene.inputs.angle;
            last = std::move(next);
        }
    }
}

// Frame after frame drawn over the last one, only where it changed, with what the cache keeps
// from frame to frame, and now and then at another size over left-over pixels: each time the image
// is the frame drawn whole on a fresh image.
TEST_P(AtRatio, EachFrameOverTheLastIsTheWholeFrame) {
    std::mt19937 random(7);
    Scene scene;
    scene.ratio = GetParam();
    QImage image;
    std::optional<DisplayList> last;
    FrameCache cache;
    const int steps = GetParam() == 1 ? 600 : 240;
    for (int step = 0; step < steps; ++step) {
        if (step % (steps / 4) == 0) {
            const QSize size = kSizes[(step / (steps / 4)) % std::size(kSizes)];
            scene.inputs.width = size.width();
            scene.inputs.height = size.height();
            image = QImage(DeviceSize(size, scene.ratio), QImage::Format_RGB32);
            image.fill(Qt::magenta); // left over
            last.reset();
            cache = FrameCache();
        }
        RandomStep(scene, random);
        Frame whole = scene.Draw();
        const QRegion changed
            = last ? Damage(*last, whole.calls, scene.Size(), scene.ratio) : QRegion(image.rect());
        if (last)
            cache.Follow(*last, whole.calls, scene.Size(), scene.ratio, kWhite);
        DrawFrameRegion(whole.calls, image, scene.ratio, changed, kWhite, &cache);
        ASSERT_EQ(ImageDifference(image, whole.pixels), "")
            << "step " << step << " angle " << scene.inputs.angle;
        last = std::move(whole.calls);
    }
}

// Two revolutions frame after frame, each drawn over the last where it changed with what the
// cache keeps: the sectors grow, are complete, are cleared and kept as a pair beneath the next,
// and the first calls kept drawn whole lose them and take them up again; each time the image is
// the frame drawn whole.
TEST_P(AtRatio, ThroughTwoRevolutionsWithTheFirstCallsKept) {
    for (const bool keepPair : { false, true }) {
        Scene scene;
        scene.ratio = GetParam();
        scene.inputs = { 160, 120, 60, 60, 0, View::SecondLaw };
        scene.inputs.tools.on.keepPair = keepPair;
        QImage image(DeviceSize(scene.Size(), scene.ratio), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        std::optional<DisplayList> last;
        FrameCache cache;
        for (int tick = 0; tick < 722; ++tick) {
            scene.Tick();
            Frame whole = scene.Draw();
            QRegion changed = image.rect();
            if (last) {
                changed = Damage(*last, whole.calls, scene.Size(), scene.ratio);
                cache.Follow(*last, whole.calls, scene.Size(), scene.ratio, kWhite);
            }
            DrawFrameRegion(whole.calls, image, scene.ratio, changed, kWhite, &cache);
            ASSERT_EQ(ImageDifference(image, whole.pixels), "")
                << "angle " << scene.inputs.angle << (keepPair ? ", pair kept" : "");
            last = std::move(whole.calls);
        }
    }
}

// A region the screen lost is drawn again as the frame has it, whatever it held, and nothing
// beyond it changes.
TEST_P(AtRatio, DrawsALostRegionAgain) {
    Scene scene;
    scene.ratio = GetParam();
    scene.inputs = { 707, 524, 60, 60, 30, View::SecondLaw };
    const Frame whole = scene.Draw();
    QImage image = whole.pixels;
    const QRegion lost = QRegion(100, 80, 300, 200) + QRegion(350, 240, 200, 250);
    for (const QRect& r : lost)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                image.setPixel(x, y, 0xff00ff00);
    image.setPixel(0, 0, 0xffff00ff); // beyond the region: kept
    DrawFrameRegion(whole.calls, image, scene.ratio, lost, kWhite);
    EXPECT_EQ(image.pixel(0, 0), 0xffff00ffu);
    image.setPixel(0, 0, whole.pixels.pixel(0, 0));
    EXPECT_EQ(ImageDifference(image, whole.pixels), "");
}

// Each call of the frame, drawn on its own, colours no pixel beyond its bounds; among them the
// outline of a flat ellipse (eccentricity 98 in an area 81 to 100 pixels high, where the
// orbit fits the height, and 99 typed, not yet clamped), which Qt's own midpoint rule draws
// past its rectangle.
TEST_P(AtRatio, NoCallColoursBeyondItsBounds) {
    const qreal ratio = GetParam();
    const QColor untouched(1, 2, 3);
    const QSize sizes[] = { QSize(707, 524), QSize(707, 81), QSize(200, 83), QSize(707, 85),
        QSize(300, 90), QSize(707, 100) };
    for (const QSize size : sizes) {
        for (const auto& [eccentricity, angle] :
            { std::pair(98, 0), std::pair(98, 100), std::pair(99, 200), std::pair(99, 40) }) {
            SectorState sectors;
            const ManualCounter counter;
            DisplayList frame;
            DrawFrame(frame,
                { size.width(), size.height(), eccentricity, eccentricity, angle, View::ThirdLaw },
                sectors, counter);
            for (const DrawCall& call : frame.Calls()) {
                DisplayList alone;
                Redraw(call, alone);
                const QImage image = DrawnWhole(alone, size, ratio,
                    { std::uint8_t(untouched.red()), std::uint8_t(untouched.green()),
                        std::uint8_t(untouched.blue()) });
                const CallBounds bounds = BoundsOf(call).AtRatio(ratio);
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (x >= bounds.left && x < bounds.right && y >= bounds.top
                            && y < bounds.bottom)
                            continue;
                        ASSERT_EQ(image.pixelColor(x, y), untouched)
                            << size.width() << "x" << size.height() << " angle " << angle
                            << " call " << int(call.kind) << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// An ellipse that one frame draws and the other does not is damage along its curve, and its
// inside where it is filled: every pixel it colours, and of a large orbit's box a small part
// (the orbit of a large screen leaving the first calls kept drawn whole redrew its box of
// millions of pixels).
TEST_P(AtRatio, EllipseDamageIsItsPixelsAlongItsCurve) {
    const qreal ratio = GetParam();
    const QSize size(400, 300);
    struct Case {
        TPoint from, to;
        BrushStyle brush;
        double mostOfBox; // of the damage's device pixels; 0: tiles' worth, not held to it
    };
    const Case cases[] = {
        { { 10, 10 }, { 390, 290 }, BrushStyle::Clear, 0.3 }, // an orbit
        { { -50, 40 }, { 300, 520 }, BrushStyle::Clear, 0.3 }, // cut by the area's edges
        { { 100, 100 }, { 112, 112 }, BrushStyle::Solid, 0 }, // a planet
        { { 200, 20 }, { 202, 280 }, BrushStyle::Clear, 0 }, // a sliver a pixel wide
        { { 50, 150 }, { 350, 151 }, BrushStyle::Solid, 0 }, // a box a row high
        { { 50, 150 }, { 350, 151 }, BrushStyle::Clear, 0 }, // an orbit of eccentricity 100
    };
    for (const Case& c : cases) {
        DisplayList ellipse;
        ellipse.SetBrushColor({ 255, 0, 0 });
        ellipse.SetBrushStyle(c.brush);
        ellipse.Ellipse(c.from.x, c.from.y, c.to.x, c.to.y);
        const QImage drawn = DrawnWhole(ellipse, size, ratio);
        const QImage blank = DrawnWhole(DisplayList(), size, ratio);
        const QRegion damage = Damage(DisplayList(), ellipse, size, ratio);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != blank.pixel(x, y)) {
                    ASSERT_TRUE(damage.contains(QPoint(x, y)))
                        << "ellipse to " << c.to.x << "," << c.to.y << " at " << x << "," << y;
                }
        if (c.mostOfBox == 0)
            continue;
        std::int64_t area = 0;
        for (const QRect& r : damage)
            area += std::int64_t { r.width() } * r.height();
        const QRect box
            = DeviceRegion(QRect(QPoint(c.from.x, c.from.y), QPoint(c.to.x, c.to.y)), ratio)
                  .boundingRect()
            & drawn.rect();
        EXPECT_LE(double(area), c.mostOfBox * box.width() * box.height())
            << "ellipse to " << c.to.x << "," << c.to.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, AtRatio, testing::Values(1.0, 1.1, 1.25, 4.0 / 3, 1.5, 2.0, 3.0), RatioName);

// Tried as a new user would, in an area of 773 × 800 at eccentricity 25 in the second-law view:
// from about 250° the growing second sector left two pixels behind until it was cleared at
// 302°, along its closing edge from the Sun back to its first point.
TEST(Damage, GrowingSectorsClosingEdgeIsRedrawn) {
    Scene scene;
    scene.inputs = { 773, 800, 25, 60, 0, View::SecondLaw };
    QImage image(773, 800, QImage::Format_RGB32);
    std::optional<DisplayList> last;
    for (int tick = 0; tick <= 360; ++tick) {
        scene.Tick();
        Frame whole = scene.Draw();
        const QRegion changed
            = last ? Damage(*last, whole.calls, scene.Size()) : QRegion(image.rect());
        DrawFrameRegion(whole.calls, image, 1, changed, kWhite);
        ASSERT_EQ(ImageDifference(image, whole.pixels), "") << "angle " << scene.inputs.angle;
        last = std::move(whole.calls);
    }
}

struct ViewCase {
    const char* name;
    View view;
    int angle; // of the frame before the tick
};

class PlainTick : public testing::TestWithParam<ViewCase> { };

// A tick moves the planet, its label and the Sun–planet line, and adds one strip to a
// recording sector: a few per cent of a large area at most.
TEST_P(PlainTick, DamagesASmallPartOfALargeArea) {
    Scene scene;
    scene.inputs = { 1920, 1080, 60, 60, GetParam().angle - 40, GetParam().view };
    DisplayList last;
    for (int tick = 0; tick < 40; ++tick) {
        scene.Tick();
        DisplayList next;
        DrawFrame(next, scene.inputs, scene.sectors, scene.counter);
        last = std::move(next);
    }
    scene.Tick();
    DisplayList now;
    DrawFrame(now, scene.inputs, scene.sectors, scene.counter);
    if (GetParam().view == View::SecondLaw) {
        ASSERT_GT(scene.sectors.Sector1.Count, 0) << "a sector is recording";
    }
    std::int64_t area = 0;
    for (const QRect& r : Damage(last, now, QSize(1920, 1080)))
        area += std::int64_t { r.width() } * r.height();
    EXPECT_GT(area, 0);
    EXPECT_LT(double(area) / (1920.0 * 1080.0), 0.05);
}

INSTANTIATE_TEST_SUITE_P(EveryView, PlainTick,
    testing::Values(ViewCase { "first_law", View::FirstLaw, 100 },
        ViewCase { "second_law_recording", View::SecondLaw, 45 },
        ViewCase { "third_law", View::ThirdLaw, 100 }),
    [](const auto& info) { return std::string(info.param.name); });

// The tiles come out as the tiles the boxes meet, clipped to the image, in rows of tiles more
// than one word of tiles wide and with runs across the words' edges.
TEST(DamageTiles, RegionIsTheTilesTheBoxesMeet) {
    std::mt19937 random(11);
    const QSize size(1100, 90); // 138 columns of tiles, the last a part of one
    constexpr int w = DamageTiles::kTileWidth, h = DamageTiles::kTileHeight;
    for (int scene = 0; scene < 200; ++scene) {
        DamageTiles tiles(size);
        QRegion expected;
        for (int n = 1 + int(random() % 12); n > 0; --n) {
            const int x = int(random() % size.width()), y = int(random() % size.height());
            const int right = std::min(size.width() - 1, x + int(random() % 700));
            const int bottom = std::min(size.height() - 1, y + int(random() % 20));
            tiles.Add(x, y, right, bottom);
            expected += QRect(QPoint(x / w * w, y / h * h),
                            QPoint(right / w * w + w - 1, bottom / h * h + h - 1))
                & QRect(QPoint(), size);
        }
        EXPECT_TRUE(tiles.Region().xored(expected).isEmpty()) << "scene " << scene;
    }
}

// The frame's pixels that cover a damage at a screen's pixels cover all of it there, as Qt maps
// a paint's region to the screen's pixels (by its rectangles' corners), and lie in the frame.
TEST_P(AtRatio, LogicalCoverHoldsTheDeviceDamage) {
    const qreal ratio = GetParam();
    std::mt19937 random(5);
    const QSize size(500, 300);
    const QSize device = DeviceSize(size, ratio);
    for (int scene = 0; scene < 60; ++scene) {
        DamageTiles tiles(device);
        for (int n = int(random() % 15); n > 0; --n) {
            const int x = int(random() % device.width()), y = int(random() % device.height());
            tiles.Add(x, y, std::min(device.width() - 1, x + int(random() % 60)),
                std::min(device.height() - 1, y + int(random() % 40)));
        }
        const QRegion damage = tiles.Region();
        const QRegion cover = LogicalCover(damage, ratio, size);
        EXPECT_TRUE((damage - DeviceRegion(cover, ratio)).isEmpty()) << "scene " << scene;
        EXPECT_TRUE((cover - QRect(QPoint(), size)).isEmpty());
    }
}

// Regression: where several bands of the damage map to one row of the frame's pixels, each
// band's columns count, in whatever order they come: at 3 device pixels to a pixel, a run at
// the right of one device row and one at the left of the next lost the left one.
TEST(Damage, LogicalCoverJoinsTheColumnsOfBandsThatMapToOneRow) {
    QRegion device;
    device += QRect(30, 0, 3, 1);
    device += QRect(0, 1, 3, 1);
    const QRegion cover = LogicalCover(device, 3, QSize(20, 10));
    EXPECT_TRUE(cover.contains(QPoint(10, 0)));
    EXPECT_TRUE(cover.contains(QPoint(0, 0)));
}

// The window system is asked to show few rectangles: a slanted line's runs come as a handful
// around it, which cover it and each hold no more pixels beyond it than a request costs;
// rectangles far apart stay apart.
TEST(Damage, FewRectanglesCoverTheRegionNearlyAsClosely) {
    QRegion line;
    for (int y = 0; y < 400; ++y)
        line += QRect(y, y, 3, 1);
    const QRegion few = FewRectangles(line, kDrawnPixels);
    EXPECT_TRUE((line - few).isEmpty());
    EXPECT_LE(few.rectCount(), 40);
    std::int64_t area = 0;
    for (const QRect& r : few)
        area += std::int64_t { r.width() } * r.height();
    EXPECT_LE(area - 3 * 400, few.rectCount() * kDrawnPixels)
        << "each adds at most a request's pixels";

    QRegion apart;
    apart += QRect(0, 0, 10, 10);
    apart += QRect(1000, 500, 10, 10);
    EXPECT_EQ(FewRectangles(apart, kCopiedPixels), apart);
}

// What a paint of a region draws at a screen's pixels: each rectangle from the device pixel its
// corner lies in to the one its far corner does, all of them together (and so all that Qt
// clips the paint to), however the rectangles' bands meet there.
TEST_P(AtRatio, DeviceCoverIsEveryRectanglesDevicePixels) {
    const qreal ratio = GetParam();
    std::mt19937 random(9);
    for (int scene = 0; scene < 60; ++scene) {
        QRegion logical;
        for (int n = int(random() % 20); n > 0; --n)
            logical += QRect(int(random() % 400), int(random() % 300), 1 + int(random() % 50),
                1 + int(random() % 30));
        QRegion expected;
        for (const QRect& r : logical)
            expected += QRect(
                QPoint(int(std::floor(r.left() * ratio)), int(std::floor(r.top() * ratio))),
                QPoint(int(std::ceil((r.left() + r.width()) * ratio)) - 1,
                    int(std::ceil((r.top() + r.height()) * ratio)) - 1));
        const QRegion cover = DeviceCover(logical, ratio);
        EXPECT_TRUE((cover ^ expected).isEmpty()) << "scene " << scene;
        EXPECT_TRUE((DeviceRegion(logical, ratio) - cover).isEmpty()) << "scene " << scene;
    }
}

// A diagonal line is covered by a strip of tiles along it, not by its bounding box.
TEST(Damage, DiagonalLineIsCoveredAlongItself) {
    DisplayList line;
    line.Line({ 0, 0 }, { 999, 999 });
    std::int64_t area = 0;
    for (const QRect& r : Damage(DisplayList(), line, QSize(1000, 1000)))
        area += std::int64_t { r.width() } * r.height();
    EXPECT_LT(area, 1000 * 1000 / 10);
}

} // namespace
