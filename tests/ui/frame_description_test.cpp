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
    sectors.Sector1.Count = GetParam().count;
    sectors.Sector1.Start = 1000;
    sectors.Sector1.Now = 1000 + GetParam().elapsed;
    const std::string text = DescribeFrame({ 707, 524, 60, 60, 45, View::SecondLaw }, sectors);
    EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    EXPECT_NE(text.find("die grüne leer"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(FrameDescription, SectorWords,
    testing::Values(SectorCase { "empty", 0, 0, "die gelbe leer" },
        SectorCase { "recording", 12, 499, "die gelbe wird aufgezeichnet" },
        SectorCase { "recorded", 50, 500, "die gelbe aufgezeichnet" }),
    [](const testing::TestParamInfo<SectorCase>& info) { return info.param.name; });

// Once both sectors are recorded, each one's area is told as a share of the ellipse's, from
// its recorded points: a pupil who cannot see the hatches can compare them. At eccentricity
// 60 in 707 × 524 the ellipse is π × 277.5 × 222 = 193,538 square pixels and the Sun at
// (186, 262): a sector from (186, 40) to (286, 40) is a triangle of 11,100 (5.7 %), one from
// (186, 300) to (286, 300) of 1,900 (1.0 %).
TEST(FrameDescription, TellsBothRecordedSectorsAreasAsSharesOfTheEllipse) {
    SectorState sectors;
    sectors.SectorDuration = 500;
    sectors.Sector1.Count = sectors.Sector2.Count = 2;
    sectors.Sector1.Points[0] = { 186, 40 };
    sectors.Sector1.Points[1] = { 286, 40 };
    sectors.Sector2.Points[0] = { 186, 300 };
    sectors.Sector2.Points[1] = { 286, 300 };
    sectors.Sector1.Now = sectors.Sector2.Now = 500;
    const FrameInputs inputs { 707, 524, 60, 60, 250, View::SecondLaw };
    EXPECT_NE(DescribeFrame(inputs, sectors)
                  .find("die gelbe aufgezeichnet, 5,7 % der Ellipse, die grüne aufgezeichnet, "
                        "1,0 % der Ellipse."),
        std::string::npos)
        << DescribeFrame(inputs, sectors);
    sectors.Sector2.Now = 499; // the green one still recording: no shares yet
    EXPECT_EQ(DescribeFrame(inputs, sectors).find("der Ellipse"), std::string::npos);
}

TEST(FrameDescription, TellsTheViewTheValuesAndTheCompanionsPlace) {
    // The companion starts an eighth of a turn ahead and runs twice as fast: 2·360° + 45°.
    EXPECT_EQ(DescribeFrame({ 707, 524, -20, 98, 360, View::ThirdLaw }, {}),
        "3. Gesetz: Ellipsenbahn mit der Exzentrizität -20 %, die Sonne in einem Brennpunkt, der "
        "Planet bei 360°. Eine zweite Bahn mit der Exzentrizität 98 %, deren Planet doppelt so "
        "schnell umläuft, bei 45°.");
}

struct MotionCase {
    const char* name;
    std::int32_t percent, angle;
    const char* says; // UTF-8
};

class MotionWords : public testing::TestWithParam<MotionCase> { };

// Where the planet is between the perihelion (0°) and the aphelion, by thirds of the way, and
// its distance as a share of the largest: at 60 % the perihelion is 0.4/1.6 = 25 % of it.
TEST_P(MotionWords, TellNearOrFarAndFastOrSlow) {
    const MotionCase c = GetParam();
    const std::string text
        = DescribeFrame({ 707, 524, c.percent, 60, c.angle, View::FirstLaw }, {});
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(FrameDescription, MotionWords,
    testing::Values(MotionCase { "perihelion", 60, 0,
                        "der Planet bei 0°: nahe der Sonne, schnell (Abstand 25 % des größten; "
                        "0° ist der sonnennächste Punkt)." },
        MotionCase {
            "between", 60, 60, "bei 60°: in mittlerem Abstand, mittelschnell (Abstand 65 %" },
        MotionCase { "aphelion", 60, 180, "bei 180°: fern der Sonne, langsam (Abstand 100 %" },
        MotionCase { "back_near", 80, 350, "bei 350°: nahe der Sonne, schnell" },
        MotionCase { "circle", 0, 45,
            "bei 45°: auf der Kreisbahn überall gleich weit von der Sonne und gleich schnell." }),
    [](const testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

// The clearing at 300° empties the sectors on screen; what the ear last heard of them stays
// in the description until both are recorded again.
TEST(FrameDescription, KeepsTheSharesLastRecordedUntilBothAreRecordedAgain) {
    const RecordedShares last { 0.1391, 0.1388 };
    const FrameInputs inputs { 707, 524, 60, 60, 305, View::SecondLaw };
    const std::string cleared = DescribeFrame(inputs, {}, last);
    EXPECT_NE(cleared.find("die gelbe leer, die grüne leer. Zuletzt aufgezeichnet: gelb 13,9 %, "
                           "grün 13,9 % der Ellipse."),
        std::string::npos)
        << cleared;
    SectorState both;
    both.SectorDuration = 500;
    both.Sector1.Count = both.Sector2.Count = 2;
    both.Sector1.Points[0] = both.Sector2.Points[0] = { 186, 40 };
    both.Sector1.Points[1] = both.Sector2.Points[1] = { 286, 40 };
    both.Sector1.Now = both.Sector2.Now = 500;
    EXPECT_EQ(DescribeFrame(inputs, both, last).find("Zuletzt"), std::string::npos);
    EXPECT_EQ(DescribeFrame({ 707, 524, 60, 60, 305, View::FirstLaw }, {}, last).find("Zuletzt"),
        std::string::npos);
}

TEST(FrameDescription, NamesAViewChosenButNotYetDrawn) {
    EXPECT_EQ(ChosenViewWords("3.Gesetz"), "3.Gesetz gewählt; es erscheint mit dem nächsten Bild.");
}

} // namespace
