// A window's runs against the rule they keep, pixel by pixel: a run colours the pixels of its
// row from its start to before its end that lie in the window's columns, and, hatched, only
// those on the hatch's lines, where (x + y) mod period < width.
#include "raster/pixel_window.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

constexpr QRgb kUntouched = 0xff0000ff;
constexpr QRgb kInk = 0xffffff00;

struct Hatch {
    int period, width;
};

class HatchedRun : public testing::TestWithParam<Hatch> { };

// Runs that begin and end inside a line and between lines, across the gaps between the
// window's columns, one pixel long, and as wide as the image, on rows of every phase.
TEST_P(HatchedRun, ColoursThePixelsOnItsLinesAndNoOther) {
    const Hatch hatch = GetParam();
    const std::array<std::pair<int, int>, 3> columns { { { 0, 13 }, { 20, 57 }, { 60, 100 } } };
    const std::array<std::pair<int, int>, 6> runs { { { 3, 97 }, { 0, 100 }, { 21, 22 }, { 55, 62 },
        { -9, 7 }, { 41, 140 } } };
    const Paint paint { kInk, hatch.period, hatch.width };
    for (const auto& [from, to] : runs) {
        QImage image(100, 2 * hatch.period, QImage::Format_RGB32);
        image.fill(kUntouched);
        PixelWindow window(image, QPoint(0, 0), 0, image.height(), columns);
        for (int y = 0; y < image.height(); ++y)
            window.Fill(y, from, to, paint);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                bool inWindow = false;
                for (const auto& [left, right] : columns)
                    inWindow = inWindow || (x >= left && x < right);
                const bool inked
                    = inWindow && x >= from && x < to && (x + y) % hatch.period < hatch.width;
                ASSERT_EQ(image.pixel(x, y), inked ? kInk : kUntouched)
                    << "run " << from << ".." << to << " at " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(PeriodsAndWidths, HatchedRun,
    testing::Values(
        Hatch { 8, 1 }, Hatch { 16, 2 }, Hatch { 24, 3 }, Hatch { 10, 2 }, Hatch { 11, 3 }),
    [](const testing::TestParamInfo<Hatch>& info) {
        return "period" + std::to_string(info.param.period) + "_width"
            + std::to_string(info.param.width);
    });

} // namespace
