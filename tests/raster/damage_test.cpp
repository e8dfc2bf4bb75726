#include "manual_counter.h"
#include "raster/damage.h"
#include "raster/frame_updater.h"
#include "raster/image_canvas.h"
#include "render/frame.h"
#include "render/sectors.h"

#include <gtest/gtest.h>
#include <random>

namespace {

constexpr Rgb kWhite { 255, 255, 255 };

// A frame's calls and its pixels, drawn whole on a fresh image.
struct Frame {
    DisplayList calls;
    QImage pixels;
};

// A scene the frames are drawn from: the window's inputs, its sectors and its clock.
struct Scene {
    FrameInputs inputs { 707, 524, 60, 60, 60, View::SecondLaw };
    SectorState sectors;
    ManualCounter counter;

    Frame Draw() {
        Frame frame;
        DrawFrame(frame.calls, inputs, sectors, counter);
        frame.pixels = QImage(inputs.width, inputs.height, QImage::Format_RGB32);
        ImageCanvas canvas(frame.pixels, kWhite);
        frame.calls.Replay(canvas);
        return frame;
    }

    // The next tick of the animation, 10 ms on.
    void Tick() {
        inputs.angle = inputs.angle >= 360 ? 0 : inputs.angle + 1;
        counter.now += 10;
    }
};

// The pixels where the two frames differ that the damage leaves out.
int UndamagedDifferences(const Frame& before, const Frame& now) {
    const QRegion damage = Damage(before.calls, now.calls, now.pixels.size());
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

const QSize kSizes[] = { QSize(707, 524), QSize(240, 500), QSize(1100, 300) };

// Whatever changes between two frames (angles, views, eccentricities, sectors that start,
// grow, end and are cleared), every pixel that differs lies in the damage.
TEST(Damage, CoversEveryPixelThatDiffers) {
    std::mt19937 random(20261221);
    for (const QSize size : kSizes) {
        Scene scene;
        scene.inputs.width = size.width();
        scene.inputs.height = size.height();
        Frame last = scene.Draw();
        for (int step = 0; step < 450; ++step) {
            RandomStep(scene, random);
            Frame next = scene.Draw();
            ASSERT_EQ(UndamagedDifferences(last, next), 0)
                << size.width() << "x" << size.height() << " step " << step << " angle "
                << scene.inputs.angle;
            last = std::move(next);
        }
    }
}

// Frame after frame drawn over the last one, only where it changed, and now and then at
// another size over left-over pixels: each time the image is the frame drawn whole on a fresh
// image.
TEST(FrameUpdater, EachFrameOverTheLastIsTheWholeFrame) {
    std::mt19937 random(7);
    Scene scene;
    FrameUpdater updater(kWhite);
    QImage image;
    for (int step = 0; step < 600; ++step) {
        if (step % 150 == 0) {
            const QSize size = kSizes[(step / 150) % 3];
            scene.inputs.width = size.width();
            scene.inputs.height = size.height();
            image = QImage(size, QImage::Format_RGB32);
            image.fill(Qt::magenta); // left over
        }
        RandomStep(scene, random);
        const Frame whole = scene.Draw();
        const QRegion changed = updater.Take(whole.calls, image.size());
        if (step % 150 == 0) {
            EXPECT_EQ(changed, QRegion(image.rect())) << "a new size is drawn whole";
        }
        updater.Draw(image, changed);
        ASSERT_EQ(image, whole.pixels) << "step " << step << " angle " << scene.inputs.angle;
    }
}

// A region the screen lost is drawn again as the frame has it, whatever it held, and nothing
// beyond it changes.
TEST(FrameUpdater, DrawsALostRegionAgain) {
    Scene scene;
    scene.inputs = { 707, 524, 60, 60, 30, View::SecondLaw };
    const Frame whole = scene.Draw();
    FrameUpdater updater(kWhite);
    updater.Take(whole.calls, QSize(707, 524));
    QImage image = whole.pixels;
    const QRegion lost = QRegion(100, 80, 300, 200) + QRegion(350, 240, 200, 250);
    for (const QRect& r : lost)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                image.setPixel(x, y, 0xff00ff00);
    image.setPixel(0, 0, 0xffff00ff); // beyond the region: kept
    updater.Draw(image, lost);
    EXPECT_EQ(image.pixel(0, 0), 0xffff00ffu);
    image.setPixel(0, 0, whole.pixels.pixel(0, 0));
    EXPECT_EQ(image, whole.pixels);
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
        ASSERT_GT(scene.sectors.Sector1Count, 0) << "a sector is recording";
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

// A diagonal line is covered by a strip of tiles along it, not by its bounding box.
TEST(Damage, DiagonalLineIsCoveredAlongItself) {
    DrawCall line;
    line.points = { { 0, 0 }, { 999, 999 } };
    std::int64_t area = 0;
    for (const QRect& r : Cover(line, QSize(1000, 1000)))
        area += std::int64_t { r.width() } * r.height();
    EXPECT_LT(area, 1000 * 1000 / 10);
}

} // namespace
