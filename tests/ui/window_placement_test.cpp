#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    QRect available;
    QMargins frame;
    QRect client;
};

class Placement : public testing::TestWithParam<PlacementCase> { };

TEST_P(Placement, FitsAndCentresTheWholeWindow) {
    EXPECT_EQ(
        PlaceWindow(GetParam().available, QSize(871, 524), GetParam().frame), GetParam().client);
}

// Frames of 8 pixels on three sides and 31 above, as a window manager draws them.
const QMargins kFrame(8, 31, 8, 8);

INSTANTIATE_TEST_SUITE_P(Screens, Placement,
    testing::Values(
        // (1280 − 887) / 2 = 196 for the frame, 204 for the client area; (1024 − 563) / 2 = 230.
        PlacementCase { "fits_centred_with_its_frame", QRect(0, 0, 1280, 1024), kFrame,
            QRect(204, 261, 871, 524) },
        PlacementCase {
            "no_frame", QRect(0, 0, 1280, 1024), QMargins(), QRect(204, 250, 871, 524) },
        PlacementCase {
            "panel_at_the_top", QRect(0, 40, 1280, 984), kFrame, QRect(204, 281, 871, 524) },
        PlacementCase { "second_screen", QRect(1280, 0, 1920, 1080), kFrame,
            QRect(1280 + 516 + 8, 258 + 31, 871, 524) },
        PlacementCase { "800x600_narrower", QRect(0, 0, 800, 600), kFrame, QRect(8, 49, 784, 524) },
        PlacementCase {
            "640x480_smaller_both_ways", QRect(0, 0, 640, 480), kFrame, QRect(8, 31, 624, 441) }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
