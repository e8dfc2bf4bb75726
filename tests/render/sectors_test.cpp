#include "manual_counter.h"
#include "orbit/orbit_fit.h"
#include "orbit/planet_position.h"
#include "recording_canvas.h"
#include "render/frame.h"
#include "render/sectors.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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
    sectors.Sector1.Count = 5;
    Frame(20);
    EXPECT_EQ(sectors.Sector1.Count, 0);
    EXPECT_EQ(sectors.Sector1.Start, 200) << "the planet's time at 20°: 200 ms";
}

TEST_F(SectorTest, FirstPointRecordedAfterTheStartIsASingleLineToTheSun) {
    Frame(20);
    counter.now += 10;
    Frame(21);
    ASSERT_EQ(sectors.Sector1.Count, 1);
    EXPECT_EQ(sectors.Sector1.Points[0], PlanetAt(21));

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
    EXPECT_EQ(sectors.Sector2.Count, 0);
    Frame(213);
    EXPECT_EQ(sectors.Sector2.Count, 1);
    EXPECT_EQ(sectors.Sector2.Points[0], PlanetAt(213));
}

TEST_F(SectorTest, RecordingEndsAfterHalfASecond) {
    Run(20, 80); // 10 ms a frame: the frames from 21 to 69 fall within the half second
    EXPECT_EQ(sectors.Sector1.Count, 49);
    EXPECT_EQ(sectors.Sector1.Points[48], PlanetAt(69));
}

TEST_F(SectorTest, AnEmptiedSectorStaysEmptyUntilItsStartAngle) {
    Run(20, 80);
    EmptySectors(sectors);
    counter.now += 1000;
    Frame(100);
    EXPECT_EQ(sectors.Sector1.Count, 0);
    Run(20, 22);
    EXPECT_EQ(sectors.Sector1.Count, 2);
}

TEST_F(SectorTest, NothingIsRecordedBeforeTheFirstStart) {
    Frame(21);
    Frame(213);
    EXPECT_EQ(sectors.Sector1.Count, 0);
    EXPECT_EQ(sectors.Sector2.Count, 0);
    EXPECT_EQ(sectors.Sector1.Start, 0);
}

TEST_F(SectorTest, ClearingWindowShowsTheSectorsOnceMore) {
    Run(20, 70);
    Run(212, 262);
    EXPECT_EQ(Frame(301).polygons.size(), 2u);
    EXPECT_EQ(sectors.Sector1.Count, 0);
    EXPECT_EQ(Frame(302).polygons.size(), 0u);
}

TEST_F(SectorTest, ClearingWindowIsStrict) {
    Run(20, 25);
    counter.now += 1000; // the sector is complete, so the frames below add nothing
    Frame(300);
    Frame(310);
    EXPECT_EQ(sectors.Sector1.Count, 5);
}

// Regression: frames within the half second add points, and the list was written past its end
// once they came to more than it holds (here the angle stepped up and down by hand).
// A paused animation's repaints (the window uncovered, moved, resized back) bring the planet
// where it stands again and again; it is recorded once, so the sector still has room for the
// rest of its half second when the animation goes on.
TEST_F(SectorTest, RepaintsOfAPausedAnimationAddThePlanetOnce) {
    Run(20, 45);
    for (int repaint = 0; repaint < 2 * SectorCapacity; ++repaint)
        Frame(45);
    EXPECT_EQ(sectors.Sector1.Count, 25);
    Run(46, 80);
    EXPECT_EQ(sectors.Sector1.Count, 49);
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
    EXPECT_EQ(sectors.Sector1.Count, before.Sector1.Count);
    EXPECT_EQ(sectors.Sector1.Start, before.Sector1.Start);
    EXPECT_EQ(sectors.Sector2.Count, before.Sector2.Count);
}

// How the angle gets through a revolution, and how much of the counter's time passes between
// frames: each way gives the two sectors of the steady animation, a span of 50 steps of the
// planet's time (49 points) from 20° and from the second start.
struct Pace {
    const char* name;
    std::int64_t (*msBefore)(std::int32_t angle); // the counter's time before the frame
    int repaintsAt45 = 0; // frames more at 45°, as a paused window's repaints are
};

class SectorPaces : public SectorTest, public testing::WithParamInterface<Pace> {
protected:
    // A revolution from 0° to 300° at the pace: the sectors just before the clearing.
    SectorState Revolution() {
        for (std::int32_t angle = 0; angle <= 300; ++angle) {
            counter.now += GetParam().msBefore(angle);
            Frame(angle);
            if (angle == 45 || angle == 230)
                for (int repaint = 0; repaint < GetParam().repaintsAt45; ++repaint)
                    Frame(angle);
        }
        return sectors;
    }
};

TEST_P(SectorPaces, GiveTheSteadyAnimationsSectors) {
    Run(0, 300);
    const SectorState steady = std::exchange(sectors, SectorState {});
    const SectorState got = Revolution();
    ASSERT_EQ(got.Sector1.Count, 49);
    ASSERT_EQ(got.Sector2.Count, 49);
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(got.Sector1.Points[i], steady.Sector1.Points[i]) << i;
        EXPECT_EQ(got.Sector2.Points[i], steady.Sector2.Points[i]) << i;
    }
    // And equal areas: the second law, to within the pixels' rounding.
    const double first = SectorArea(got.Sector1, Sun());
    const double second = SectorArea(got.Sector2, Sun());
    EXPECT_NEAR(first / second, 1, 0.02);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, SectorPaces,
    testing::Values(Pace { "steady", [](std::int32_t) -> std::int64_t { return 10; } },
        Pace { "paused_mid_sector_and_resumed",
            [](std::int32_t angle) -> std::int64_t {
                return angle == 46 || angle == 231 ? 3000 : 10;
            },
            3 },
        Pace { "stepped_slowly_by_hand", [](std::int32_t) -> std::int64_t { return 1000; } },
        Pace { "stepped_quickly_by_hand", [](std::int32_t) -> std::int64_t { return 1; } },
        Pace { "ticks_dropped_by_a_loaded_machine",
            [](std::int32_t angle) -> std::int64_t { return 10 + (angle * 7919) % 31; } }),
    [](const auto& info) { return std::string(info.param.name); });

// The angle moved by hand otherwise than the planet moves: typed back, typed ahead, stepped
// back. Each part of the way is a run of angles, one step apart, from `from` to `to`.
struct Leg {
    std::int32_t from, to;
};
struct AngleWay {
    const char* name;
    std::vector<Leg> legs;
};

class SectorWays : public SectorTest, public testing::WithParamInterface<AngleWay> {
protected:
    void Go() {
        for (const Leg leg : GetParam().legs)
            for (std::int32_t angle = leg.from;; angle += leg.to >= leg.from ? 1 : -1) {
                Frame(angle);
                counter.now += 10;
                if (angle == leg.to)
                    break;
            }
    }

    // The fan the planet sweeps step by step from the sector's first angle: no chord across
    // the orbit, every point at its own angle.
    void ExpectAFanOfConsecutiveSteps(const Sector& sector, std::int32_t startAngle) {
        for (std::int32_t i = 0; i < sector.Count; ++i) {
            EXPECT_EQ(sector.Angles[i], startAngle + 1 + i) << i;
            EXPECT_EQ(sector.Points[i], PlanetAt(sector.Angles[i])) << i;
        }
    }
};

TEST_P(SectorWays, KeepEachSectorTheFanOfConsecutiveSteps) {
    Go();
    ASSERT_GT(sectors.Sector1.Count, 0);
    ExpectAFanOfConsecutiveSteps(sectors.Sector1, 20);
    ExpectAFanOfConsecutiveSteps(sectors.Sector2, 212);
}

TEST_P(SectorWays, EndInTheSteadyAnimationsEqualSectors) {
    Run(0, 300);
    const SectorState steady = std::exchange(sectors, SectorState {});
    Go();
    const std::int32_t last = GetParam().legs.back().to;
    Run(last + 1, 300);
    ASSERT_EQ(sectors.Sector1.Count, 49);
    ASSERT_EQ(sectors.Sector2.Count, 49);
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(sectors.Sector1.Points[i], steady.Sector1.Points[i]) << i;
        EXPECT_EQ(sectors.Sector2.Points[i], steady.Sector2.Points[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(ByHand, SectorWays,
    testing::Values(AngleWay { "typed_back_into_the_window", { { 15, 75 }, { 35, 43 } } },
        AngleWay { "typed_ahead_within_the_window", { { 20, 30 }, { 60, 61 } } },
        AngleWay { "typed_back_and_forth", { { 20, 40 }, { 25, 25 }, { 50, 50 }, { 30, 31 } } },
        AngleWay { "stepped_back_and_on", { { 20, 50 }, { 47, 52 } } },
        AngleWay { "second_sector_typed_back", { { 20, 250 }, { 230, 240 } } },
        // Back and forth over one step, more often than a list has room.
        AngleWay { "rocked_between_two_angles",
            { { 20, 21 }, { 22, 21 }, { 22, 21 }, { 22, 21 }, { 22, 21 }, { 22, 23 } } }),
    [](const auto& info) { return std::string(info.param.name); });

// Regression: the points were the screen's pixels, so a sector recorded before the drawing area
// changed its size stuck out of the new orbit until the sectors were cleared at 300°.
struct AreaChange {
    const char* name;
    std::int32_t width, height;
};

class SectorsThroughAResize : public SectorTest, public testing::WithParamInterface<AreaChange> { };

TEST_P(SectorsThroughAResize, LieWhereTheyWouldHadTheAreaBeenThatSizeAllAlong) {
    const AreaChange area = GetParam();
    const auto frame = [&](SectorState& state, std::int32_t w, std::int32_t h, std::int32_t angle) {
        RecordingCanvas canvas;
        DrawFrame(canvas, { w, h, p1, 60, angle, View::SecondLaw }, state, counter);
        return canvas;
    };
    SectorState resized, fromTheStart;
    for (std::int32_t angle = 0; angle <= 290; ++angle) {
        // Recorded at the design size up to the middle of the second sector, then resized.
        const bool before = angle < 240;
        const RecordingCanvas got
            = frame(resized, before ? 707 : area.width, before ? 524 : area.height, angle);
        const RecordingCanvas whole = frame(fromTheStart, area.width, area.height, angle);
        if (!before) {
            ASSERT_EQ(got.calls, whole.calls) << angle << "°";
        }
        counter.now += 10;
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, SectorsThroughAResize,
    testing::Values(AreaChange { "full_screen", 1770, 1004 }, AreaChange { "smaller", 400, 300 },
        AreaChange { "taller_than_wide", 524, 900 }, AreaChange { "one_pixel_wider", 708, 524 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
