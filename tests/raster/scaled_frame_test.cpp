// The frame on a screen with more than one device pixel per logical pixel: drawn at the
// screen's pixels, with the logical frame's geometry, whole-pixel lines and the logical hatch.
#include "image_difference.h"
#include "manual_counter.h"
#include "raster/device_pixels.h"
#include "raster/display_list.h"
#include "render/frame.h"
#include "whole_frame.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 128, 0), kYellow(255, 255, 0);

// The frame at 707 × 524 logical pixels, drawn into an image at this device pixel ratio.
QImage Frame(qreal ratio, View view, int angle, SectorState& sectors) {
    const ManualCounter counter;
    DisplayList calls;
    DrawFrame(calls, { 707, 524, 60, 60, angle, view }, sectors, counter);
    return DrawnWhole(calls, QSize(707, 524), ratio);
}

QImage Frame(qreal ratio, View view = View::FirstLaw, int angle = 60) {
    SectorState sectors;
    return Frame(ratio, view, angle, sectors);
}

QRectF Extent(const QImage& image, QColor colour) {
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                extent |= QRect(x, y, 1, 1);
    return QRectF(extent);
}

// Lengths of the runs of a colour down a column or along a row.
std::vector<int> Runs(const QImage& image, QColor colour, int at, bool down) {
    std::vector<int> runs;
    int run = 0;
    const int length = down ? image.height() : image.width();
    for (int i = 0; i <= length; ++i) {
        const bool in = i < length && image.pixelColor(down ? at : i, down ? i : at) == colour;
        if (in) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

class ScaledFrame : public testing::TestWithParam<qreal> { };

TEST_P(ScaledFrame, KeepsTheLogicalGeometryToADevicePixel) {
    const qreal ratio = GetParam();
    const QImage logical = Frame(1), device = Frame(ratio);
    for (const QColor colour : { kRed, kYellow, kBlue }) {
        const QPointF wanted = Extent(logical, colour).center() * ratio;
        const QPointF got = Extent(device, colour).center();
        EXPECT_LE(std::abs(got.x() - wanted.x()), 1.0) << colour.name().toStdString();
        EXPECT_LE(std::abs(got.y() - wanted.y()), 1.0) << colour.name().toStdString();
    }
}

TEST_P(ScaledFrame, DrawsLinesAndOutlinesOneWholeWidthAllAlong) {
    const qreal ratio = GetParam();
    const int width = ScaledLineWidth(ratio);
    const QImage device = Frame(ratio);
    // The vertical axis, crossed by rows away from everything else, and the orbit's outline,
    // crossed by the columns of its flat top and bottom.
    const QRectF orbit = Extent(device, kBlue);
    for (const int row : { int(100 * ratio), int(400 * ratio) })
        EXPECT_EQ(Runs(device, kGreen, row, false), std::vector<int> { width }) << "row " << row;
    for (const int column : { int(orbit.center().x()) - 5, int(orbit.center().x()) + 5 })
        EXPECT_EQ(Runs(device, kBlue, column, true), (std::vector<int> { width, width }))
            << "column " << column;
}

TEST_P(ScaledFrame, KeepsTheHatchSpacingInLogicalPixels) {
    const qreal ratio = GetParam();
    SectorState sectors;
    sectors.CounterFrequency = ManualCounter::kFrequency;
    sectors.SectorDuration = ManualCounter::kFrequency / 2;
    for (int angle = 0; angle <= 40; ++angle)
        Frame(1, View::SecondLaw, angle, sectors); // records the first sector
    const QImage device = Frame(ratio, View::SecondLaw, 40, sectors);
    const QRectF hatch = Extent(device, kYellow);
    // Along a row through the middle of the hatch the lines start every 8 logical pixels.
    const int row = int(hatch.top() + hatch.height() / 3);
    std::vector<int> starts;
    for (int x = 1; x < device.width(); ++x)
        if (device.pixelColor(x, row) == kYellow && device.pixelColor(x - 1, row) != kYellow)
            starts.push_back(x);
    ASSERT_GE(starts.size(), 3u);
    for (std::size_t i = 2; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 8 * ratio, 1.0);
}

// The label is set at the device resolution: more than the 96-dpi label enlarged.
TEST_P(ScaledFrame, SetsTheLabelsAtTheDeviceResolution) {
    const qreal ratio = GetParam();
    const QImage logical = Frame(1), device = Frame(ratio);
    const QRect label(160, 275, 50, 16); // "Sonne", below the Sun
    const QImage enlarged = logical.copy(label).scaled(
        (QSizeF(label.size()) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage set
        = device.copy(QRectF(QPointF(label.topLeft()) * ratio, enlarged.size()).toRect());
    int dark = 0, differing = 0;
    for (int y = 0; y < set.height(); ++y)
        for (int x = 0; x < set.width(); ++x) {
            dark += qGray(set.pixel(x, y)) < 128;
            differing += set.pixel(x, y) != enlarged.pixel(x, y);
        }
    EXPECT_GT(dark, 20) << "the label is there";
    EXPECT_GT(differing, dark / 2) << "and not the small one enlarged";
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledFrame,
    testing::Values(1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 2.5, 3.0),
    [](const testing::TestParamInfo<qreal>& info) {
        return "times_" + std::to_string(int(std::lround(info.param * 100)));
    });

} // namespace
