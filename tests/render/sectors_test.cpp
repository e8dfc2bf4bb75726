#include "manual_counter.h"
#include "orbit/orbit_fit.h"
#include "orbit/planet_position.h"
#include "recording_canvas.h"
#include "render/frame.h"
#include "render/sectors.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Frames of the second-law view in the window's design-size drawing area, at a time the test
// sets. The counter runs at 1000 ticks a second, so half a second is 500 ticks.
class SectorTest : public testing::Test {
protected:
    RecordingCanvas Frame(std::int32_t angle, View view = View::SecondLaw) {
        RecordingCanvas canvas;
        DrawFrame(canvas, { 707, 524, p1, 60, angle, view }, sectors, counter);
        return canvas;
    }

    // Runs the animation's frames from one angle to another, `ms` apart.
    void Run(std::int32_t from, std::int32_t to, std::int64_t ms = 10) {
        for (std::int32_t angle = from; angle <= to; ++angle) {
            Frame(angle);
            counter.now += ms;
        }
    }

    TPoint PlanetAt(std::int32_t angle) const {
        return MainPlanetPosition(angle, FitOrbits(707, 524, p1, 60));
    }
    TPoint Sun() const { return { 186, 262 }; } // the defaults' Sun, 186.5 rounded to even

    std::int32_t p1 = 60;
    SectorState sectors;
    ManualCounter counter;
};

TEST_F(SectorTest, EveryFrameReadsTheClock) {
    Frame(100, View::FirstLaw);
    EXPECT_EQ(sectors.CounterFrequency, ManualCounter::kFrequency);
    EXPECT_EQ(sectors.SectorDuration, ManualCounter::kFrequency / 2);
}

TEST_F(SectorTest, EmptySectorsDrawNoPolygon) {
    const RecordingCanvas canvas = Frame(100);
    const std::vector<std::string> sectorSteps(canvas.calls.begin() + 3, canvas.calls.begin() + 5);
    EXPECT_EQ(sectorSteps, (std::vector<std::string> { "pen 128,128,128", "brush solid" }));
}

TEST_F(SectorTest, StartAngleEmptiesAndRecordsNothing) {
    sectors.Sector1Count = 5;
    Frame(20);
    EXPECT_EQ(sectors.Sector1Count, 0);
    EXPECT_EQ(sectors.Sector1Start, counter.now);
}

TEST_F(SectorTest, FirstPointRecordedAfterTheStartIsASingleLineToTheSun) {
    Frame(20);
    counter.now += 10;
    Frame(21);
    ASSERT_EQ(sectors.Sector1Count, 1);
    EXPECT_EQ(sectors.Sector1Points[0], PlanetAt(21));

    const RecordingCanvas next = Frame(22);
    ASSERT_EQ(next.polygons.size(), 1u);
    EXPECT_EQ(next.polygons[0], (std::vector<TPoint> { PlanetAt(21), Sun() }));
    const auto hatch = std::find(next.calls.begin(), next.calls.end(), "brush bdiagonal");
    ASSERT_NE(hatch, next.calls.end());
    EXPECT_EQ(*(hatch - 1), "brush 255,255,0");
}

TEST_F(SectorTest, SecondSectorStartsAtItsOwnAngle) {
    Frame(212);
    counter.now += 10;
    EXPECT_EQ(sectors.Sector2Count, 0);
    Frame(213);
    EXPECT_EQ(sectors.Sector2Count, 1);
    EXPECT_EQ(sectors.Sector2Points[0], PlanetAt(213));
}

TEST(SectorStartAngle, DependsOnTheEccentricity) {
    EXPECT_EQ(SecondSectorStartAngle(0), 200);
    EXPECT_EQ(SecondSectorStartAngle(0.6), 212);
    EXPECT_EQ(SecondSectorStartAngle(0.98), 220);
}

TEST_F(SectorTest, RecordingEndsAfterHalfASecond) {
    Run(20, 80); // 10 ms a frame: the frames from 21 to 69 fall within the half second
    EXPECT_EQ(sectors.Sector1Count, 49);
    EXPECT_EQ(sectors.Sector1Points[48], PlanetAt(69));
}

TEST_F(SectorTest, AnEmptiedSectorStaysEmptyUntilItsStartAngle) {
    Run(20, 80);
    EmptySectors(sectors);
    counter.now += 1000;
    Frame(100);
    EXPECT_EQ(sectors.Sector1Count, 0);
    Run(20, 22);
    EXPECT_EQ(sectors.Sector1Count, 2);
}

TEST_F(SectorTest, NothingIsRecordedBeforeTheFirstStart) {
    Frame(21);
    Frame(213);
    EXPECT_EQ(sectors.Sector1Count, 0);
    EXPECT_EQ(sectors.Sector2Count, 0);
    EXPECT_EQ(sectors.Sector1Start, 0);
}

TEST_F(SectorTest, ClearingWindowShowsTheSectorsOnceMore) {
    Run(20, 70);
    Run(212, 262);
    EXPECT_EQ(Frame(301).polygons.size(), 2u);
    EXPECT_EQ(sectors.Sector1Count, 0);
    EXPECT_EQ(Frame(302).polygons.size(), 0u);
}

TEST_F(SectorTest, ClearingWindowIsStrict) {
    Run(20, 25);
    counter.now += 1000; // the sector is complete, so the frames below add nothing
    Frame(300);
    Frame(310);
    EXPECT_EQ(sectors.Sector1Count, 5);
}

// Regression: repaints during the half second add points too, and the list was written past
// its end once they came to more than it holds.
TEST_F(SectorTest, FullListTakesNoMorePoints) {
    Frame(20);
    for (int repaint = 0; repaint < 2 * SectorCapacity; ++repaint)
        Frame(21);
    EXPECT_EQ(sectors.Sector1Count, SectorCapacity);
    EXPECT_EQ(Frame(22).polygons.at(0).size(), static_cast<std::size_t>(SectorCapacity) + 1);
}

TEST_F(SectorTest, OtherViewsLeaveTheSectorsAlone) {
    Run(20, 25);
    const SectorState before = sectors;
    for (const View view : { View::FirstLaw, View::ThirdLaw }) {
        for (const std::int32_t angle : { 20, 21, 212, 213, 305 }) {
            const RecordingCanvas canvas = Frame(angle, view);
            EXPECT_TRUE(canvas.polygons.empty());
        }
    }
    EXPECT_EQ(sectors.Sector1Count, before.Sector1Count);
    EXPECT_EQ(sectors.Sector1Start, before.Sector1Start);
    EXPECT_EQ(sectors.Sector2Count, before.Sector2Count);
}

TEST_F(SectorTest, SectorsKeepTheirPixelsAfterARefit) {
    Run(20, 25);
    const TPoint recorded = sectors.Sector1Points[0];
    RecordingCanvas canvas;
    DrawFrame(canvas, { 400, 300, p1, 60, 26, View::SecondLaw }, sectors, counter);
    EXPECT_EQ(canvas.polygons.at(0).front(), recorded);
}

} // namespace
