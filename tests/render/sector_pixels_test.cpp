#include "manual_counter.h"
#include "raster/display_list.h"
#include "render/frame.h"
#include "whole_frame.h"

#include <gtest/gtest.h>

namespace {

// A real frame of the second-law view after the first sector has been recorded: the hatch
// shows as yellow lines rising from left to right, and the horizontal axis shows between them.
TEST(SectorPixels, HatchRisesAndLetsTheAxisShowThrough) {
    SectorState sectors;
    ManualCounter counter;
    QImage image;
    for (std::int32_t angle = 20; angle <= 60; ++angle) {
        DisplayList calls;
        DrawFrame(calls, { 707, 524, 60, 60, angle, View::SecondLaw }, sectors, counter);
        image = DrawnWhole(calls, QSize(707, 524));
        counter.now += 10;
    }
    ASSERT_GT(sectors.Sector1.Count, 30);

    const QColor yellow(255, 255, 0), green(0, 128, 0);
    // Inside the sector, between the Sun (186, 262) and the planet's path up the orbit's left.
    int risingPairs = 0, fallingPairs = 0;
    for (int y = 200; y < 250; ++y) { // above the Sun's yellow disc
        for (int x = 120; x < 250; ++x) {
            if (image.pixelColor(x, y) != yellow)
                continue;
            risingPairs += image.pixelColor(x + 1, y - 1) == yellow;
            fallingPairs += image.pixelColor(x + 1, y + 1) == yellow;
        }
    }
    EXPECT_GT(risingPairs, 50);
    EXPECT_EQ(fallingPairs, 0);
    int axisPixels = 0;
    for (int x = 150; x < 180; ++x)
        axisPixels += image.pixelColor(x, 262) == green;
    EXPECT_GT(axisPixels, 20);
}

} // namespace
