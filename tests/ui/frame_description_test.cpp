#include "ui/frame_description.h"

#include <gtest/gtest.h>

namespace {

struct SectorCase {
    const char* name;
    std::int32_t count;
    std::int64_t elapsed; // since the sector began, counter ticks; 500 in half a second
    const char* says; // UTF-8
};

class SectorWords : public testing::TestWithParam<SectorCase> { };

// A sector is empty, still recording within its half second, or recorded.
TEST_P(SectorWords, TellTheYellowSectorsState) {
    SectorState sectors;
    sectors.SectorDuration = 500;
    sectors.Sector1Count = GetParam().count;
    sectors.Sector1Start = 1000;
    sectors.Sector1Now = 1000 + GetParam().elapsed;
    const std::string text = DescribeFrame({ 707, 524, 60, 60, 45, View::SecondLaw }, sectors);
    EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    EXPECT_NE(text.find("die grüne leer"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(FrameDescription, SectorWords,
    testing::Values(SectorCase { "empty", 0, 0, "die gelbe leer" },
        SectorCase { "recording", 12, 499, "die gelbe wird aufgezeichnet" },
        SectorCase { "recorded", 50, 500, "die gelbe aufgezeichnet" }),
    [](const testing::TestParamInfo<SectorCase>& info) { return info.param.name; });

TEST(FrameDescription, TellsTheViewTheValuesAndTheCompanion) {
    EXPECT_EQ(DescribeFrame({ 707, 524, -20, 98, 360, View::ThirdLaw }, {}),
        "3. Gesetz: Ellipsenbahn mit der Exzentrizität -20 %, die Sonne in einem Brennpunkt, der "
        "Planet bei 360°. Eine zweite Bahn mit der Exzentrizität 98 %, deren Planet doppelt so "
        "schnell umläuft.");
}

} // namespace
