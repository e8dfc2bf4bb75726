#include "manual_counter.h"
#include "orbit/failure.h"
#include "recording_canvas.h"
#include "render/frame.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// The drawing area of the window at its design size.
FrameInputs DesignArea(std::int32_t p1, std::int32_t p2, std::int32_t angle, View view) {
    return { 707, 524, p1, p2, angle, view };
}

Calls Draw(const FrameInputs& inputs) {
    RecordingCanvas canvas;
    SectorState sectors;
    ManualCounter counter;
    DrawFrame(canvas, inputs, sectors, counter);
    return canvas.calls;
}

// Text widths on the recording canvas: "Sonne" is 35 pixels, half 17; "Planet" 42, half 21.
TEST(Frame, FirstLawViewOfACircle) {
    const Calls expected {
        "pen 0,128,0",
        "line (121,262)-(585,262)",
        "line (353,30)-(353,494)",
        "pen 0,0,255",
        "brush clear",
        "ellipse (131,40)-(576,485)",
        "pen 255,0,255",
        "line (353,262)-(131,262)",
        "pen 255,255,0",
        "brush 255,255,0",
        "ellipse (343,252)-(364,273)",
        "pen 0,0,0",
        "brush 255,0,0",
        "ellipse (126,257)-(137,268)",
        "brush clear",
        "font 0,0,0",
        "text (336,272) Sonne",
        "text (110,271) Planet",
    };
    EXPECT_EQ(Draw(DesignArea(0, 0, 0, View::FirstLaw)), expected);
}

TEST(Frame, ThirdLawViewAddsTheCompanion) {
    const Calls expected {
        "pen 0,128,0",
        "line (121,262)-(585,262)",
        "line (353,30)-(353,494)",
        "pen 0,0,255",
        "brush clear",
        "ellipse (131,40)-(576,485)",
        "ellipse (297,150)-(578,375)",
        "pen 255,0,255",
        "line (353,262)-(131,262)",
        "pen 255,255,0",
        "brush 255,255,0",
        "ellipse (343,252)-(364,273)",
        "pen 0,0,0",
        "brush 255,0,0",
        "ellipse (126,257)-(137,268)",
        "brush 0,0,128",
        // At 409.54 on its orbit by Kepler's equation's root.
        "ellipse (405,147)-(416,158)",
        "brush clear",
        "font 0,0,0",
        "text (336,272) Sonne",
        "text (110,271) Planet",
        "text (389,161) Planet",
    };
    EXPECT_EQ(Draw(DesignArea(0, 60, 0, View::ThirdLaw)), expected);
}

// With the default eccentricities the Sun's centre lies exactly on x = 186.5, so every
// coordinate taken from it rounds to the even neighbour.
TEST(Frame, DefaultsWithTheSunOnAHalf) {
    const Calls expected {
        "pen 0,128,0",
        "line (66,262)-(640,262)",
        "line (353,30)-(353,494)",
        "pen 0,0,255",
        "brush clear",
        "ellipse (76,40)-(632,485)",
        "pen 255,0,255",
        "line (186,262)-(374,41)",
        "pen 255,255,0",
        "brush 255,255,0",
        "ellipse (176,252)-(198,273)",
        "pen 0,0,0",
        "brush 255,0,0",
        "ellipse (369,36)-(380,47)",
        "brush clear",
        "font 0,0,0",
        "text (170,272) Sonne",
        "text (353,50) Planet",
    };
    EXPECT_EQ(Draw(DesignArea(60, 60, 60, View::FirstLaw)), expected);
}

TEST(Frame, FailingOrbitDrawsNothing) {
    RecordingCanvas canvas;
    SectorState sectors;
    ManualCounter counter;
    EXPECT_THROW(
        DrawFrame(canvas, DesignArea(150, 60, 60, View::SecondLaw), sectors, counter), Failure);
    EXPECT_TRUE(canvas.calls.empty());
}

// Regression: sizes and values no control can hold (a typed angle of 2^31 − 1, a zero-width
// area with a cycling eccentricity) must still give a frame.
TEST(Frame, ExtremeInputsStillGiveAFrame) {
    EXPECT_FALSE(Draw(DesignArea(98, 98, 2147483647, View::ThirdLaw)).empty());
    EXPECT_FALSE(Draw({ 150, 524, 2147483647, 150, -2147483647 - 1, View::ThirdLaw }).empty());
    EXPECT_FALSE(Draw({ 0, 0, -98, 0, 68, View::SecondLaw }).empty());
}

} // namespace
