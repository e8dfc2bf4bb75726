#include "lesson/decimal_comma.h"
#include "manual_counter.h"
#include "orbit/orbit_fit.h"
#include "orbit/planet_position.h"
#include "orbit/rounding.h"
#include "recording_canvas.h"
#include "render/frame.h"
#include "render/sectors.h"
#include "render/tools.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

constexpr ToolSet kEveryTool { true, true, true, true, true };

// Frames of the design-size drawing area at a time the test sets, 10 ms a step.
class ToolsTest : public testing::Test {
protected:
    Calls Frame(std::int32_t angle, View view = View::SecondLaw) {
        RecordingCanvas canvas;
        DrawFrame(canvas, Inputs(angle, view), sectors, counter);
        return canvas.calls;
    }
    FrameInputs Inputs(std::int32_t angle, View view) const {
        return { 707, 524, p1, 60, angle, view, tools };
    }
    void Run(std::int32_t from, std::int32_t to) {
        for (std::int32_t angle = from; angle <= to; ++angle) {
            Frame(angle);
            counter.now += 10;
        }
    }
    OrbitGeometry Orbit() const { return FitOrbits(707, 524, p1, 60); }
    TPoint Sun() const { return { Round(Orbit().SunX()), Orbit().cy }; }

    std::int32_t p1 = 60;
    ToolInputs tools;
    SectorState sectors;
    ManualCounter counter;
};

bool Writes(const Calls& calls, const std::string& text) {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& call) {
        return call.starts_with("text ") && call.ends_with(" " + text);
    });
}

// The lesson's frame comes first and unchanged, whichever tools are on, in every view.
TEST_F(ToolsTest, TheLessonsFrameIsDrawnFirstAndUnchanged) {
    for (const View view : { View::FirstLaw, View::SecondLaw, View::ThirdLaw }) {
        for (const std::int32_t angle : { 0, 100, 250 }) {
            SectorState plain;
            RecordingCanvas without;
            DrawFrame(without, { 707, 524, 60, 60, angle, view }, plain, counter);
            tools = { kEveryTool, RealOrbitNamed("mars"), { 3, 6 } };
            const Calls with = Frame(angle, view);
            ASSERT_GT(with.size(), without.calls.size());
            EXPECT_TRUE(std::equal(without.calls.begin(), without.calls.end(), with.begin()))
                << "view " << static_cast<int>(view) << ", angle " << angle;
        }
    }
}

TEST_F(ToolsTest, TheLandmarksLieAtTheOrbitsPoints) {
    for (const std::int32_t percent : { 0, 30, 60, 95 }) {
        const OrbitGeometry o = FitOrbits(707, 524, percent, 0);
        const Landmarks marks = LandmarksOf(o);
        const double sunX = static_cast<double>(o.SunX());
        // Nearest and farthest from the Sun: a(1 − e) and a(1 + e); the foci 2c apart.
        EXPECT_NEAR(sunX - marks.perihelion.x, o.a1 * (1 - o.e1), 1) << percent;
        EXPECT_NEAR(marks.aphelion.x - sunX, o.a1 * (1 + o.e1), 1) << percent;
        EXPECT_NEAR(marks.secondFocus.x - sunX, 2 * o.c1, 1) << percent;
        EXPECT_NEAR(o.cy - marks.minorVertex.y, o.b1, 0.5) << percent;
        EXPECT_EQ(marks.perihelion, MainPlanetPosition(0, o)) << percent;
        EXPECT_EQ(marks.aphelion, MainPlanetPosition(180, o)) << percent;
    }
    tools.on.landmarks = true;
    const Calls calls = Frame(100, View::FirstLaw);
    for (const char* name : { "Perihel", "Aphel", "Brennpunkt", "a", "b", "e = 0,60" })
        EXPECT_TRUE(Writes(calls, name)) << name;
}

TEST_F(ToolsTest, EachSectorIsLabelledWithItsShareAndTime) {
    tools.on.areas = true;
    Run(20, 70);
    Run(212, 262);
    const Calls calls = Frame(280);
    for (const Sector* sector : { &sectors.Sector1, &sectors.Sector2 }) {
        const AreaLabel label = LabelOf(*sector, Sun(), Orbit(), sectors);
        EXPECT_DOUBLE_EQ(
            label.share, SectorArea(*sector, Sun()) / (std::numbers::pi * Orbit().a1 * Orbit().b1));
        EXPECT_DOUBLE_EQ(label.seconds, 0.5);
        EXPECT_TRUE(Writes(calls, PercentOf(label.share))) << PercentOf(label.share);
    }
    // The second law, on the picture: both the same share of the ellipse in the same time.
    EXPECT_EQ(PercentOf(LabelOf(sectors.Sector1, Sun(), Orbit(), sectors).share),
        PercentOf(LabelOf(sectors.Sector2, Sun(), Orbit(), sectors).share));
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                  [](const std::string& call) { return call.ends_with(" 0,5 s"); }),
        2);
}

TEST_F(ToolsTest, AGrowingSectorIsLabelledWithTheTimeSoFar) {
    tools.on.areas = true;
    Run(20, 40);
    EXPECT_TRUE(Writes(Frame(41), "0,2 s"));
}

// Kept, the last complete pair stays while the next is recorded over it, and goes once the
// next pair is complete; without the tool, the clearing empties the picture.
TEST_F(ToolsTest, TheKeptPairStandsUntilTheNextIsComplete) {
    struct Case {
        bool keep;
        std::int32_t runTo;
        std::size_t polygons;
    };
    for (const Case c : { Case { true, 100, 3 }, Case { true, 265, 2 }, Case { false, 100, 1 },
             Case { false, 265, 2 } }) {
        sectors = {};
        tools.on.keepPair = c.keep;
        Run(20, 70);
        Run(212, 310);
        Run(0, c.runTo);
        RecordingCanvas canvas;
        DrawFrame(canvas, Inputs(c.runTo + 1, View::SecondLaw), sectors, counter);
        EXPECT_EQ(canvas.polygons.size(), c.polygons) << c.keep << " " << c.runTo;
    }
}

TEST_F(ToolsTest, KeptLabelsMeasureTheCompletePair) {
    tools.on = { .areas = true, .keepPair = true };
    Run(20, 70);
    Run(212, 310);
    const double share = LabelOf(sectors.Kept1, Sun(), Orbit(), sectors).share;
    Run(0, 30);
    const Calls calls = Frame(31);
    EXPECT_TRUE(Writes(calls, PercentOf(share)));
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                  [](const std::string& call) { return call.ends_with(" 0,5 s"); }),
        2);
}

// The arrow's length follows the speed: (1 + e)/(1 − e) as long at the perihelion as at the
// aphelion, within the pixels its tip is rounded to.
TEST_F(ToolsTest, TheVelocityArrowFollowsTheSpeed) {
    for (const std::int32_t percent : { 0, 20, 60, 90 }) {
        const OrbitGeometry o = FitOrbits(707, 524, percent, 0);
        const auto length = [&](std::int32_t angle) {
            const TPoint planet = MainPlanetPosition(angle, o);
            const TPoint tip = VelocityTip(angle, o, planet);
            return std::hypot(tip.x - planet.x, tip.y - planet.y);
        };
        const double e = percent / 100.0;
        EXPECT_NEAR(length(0) / length(180), (1 + e) / (1 - e), 0.1 * (1 + e) / (1 - e)) << percent;
        const TPoint planet = MainPlanetPosition(0, o);
        EXPECT_LT(VelocityTip(0, o, planet).y, planet.y) << "upwards at the perihelion";
    }
    tools.on.arrows = true;
    const Calls calls = Frame(0, View::FirstLaw);
    EXPECT_TRUE(calls.back().starts_with("polygon ")) << "the arrow's head";
}

TEST_F(ToolsTest, TheThirdLawsTableShowsTheSameRatioForBothOrbits) {
    tools.on.table = true;
    tools.revolutions = { 2, 4 };
    EXPECT_EQ(CornerLines(Inputs(0, View::ThirdLaw)),
        (std::vector<std::string> { "Umläufe: außen 2, innen 4", "außen: a = 1, T = 1 (3,6 s)",
            "innen: a = 0,63, T = 0,5 (1,8 s)", "T²/a³: außen 1,00, innen 1,00" }));
    EXPECT_TRUE(CornerLines(Inputs(0, View::SecondLaw)).empty()) << "the table is the third law's";
}

TEST_F(ToolsTest, ARealOrbitIsNamedWithItsTrueFigures) {
    tools.realOrbit = RealOrbitNamed("mars");
    p1 = 9;
    EXPECT_EQ(CornerLines(Inputs(0, View::FirstLaw)),
        (std::vector<std::string> {
            "Mars: e = 0,0934 (im Bild 9 %)", "a = 1,524 AE, T = 1,881 Jahre" }));
}

} // namespace
