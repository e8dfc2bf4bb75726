#include "ui/frame_description.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Both sectors recorded: at eccentricity 60 in 707 × 524 the ellipse is π × 277.5 × 222 =
// 193,538 square pixels and the Sun at (186, 262). A sector from (186, 40) to (286, 40) is a
// triangle of 11,100 (5.7 %), one from (186, 300) to (286, 300) of 1,900 (1.0 %).
SectorState BothRecorded(TPoint yellowFrom, TPoint yellowTo, TPoint greenFrom, TPoint greenTo) {
    SectorState sectors;
    sectors.SectorDuration = 500;
    sectors.Sector1.Count = sectors.Sector2.Count = 2;
    sectors.Sector1.Points[0] = yellowFrom;
    sectors.Sector1.Points[1] = yellowTo;
    sectors.Sector2.Points[0] = greenFrom;
    sectors.Sector2.Points[1] = greenTo;
    sectors.Sector1.Now = sectors.Sector2.Now = 500;
    return sectors;
}

// As the narration describes a frame: with the shares of its sectors in the second law's view.
FrameWords Described(const FrameInputs& inputs, const SectorState& sectors,
    const std::optional<RecordedShares>& lastShares = std::nullopt) {
    const std::optional<RecordedShares> shares
        = inputs.view == View::SecondLaw ? SharesOfRecordedSectors(inputs, sectors) : std::nullopt;
    return DescribeFrame(inputs, sectors, shares, lastShares);
}

int Words(const std::string& text) {
    std::istringstream words(text);
    int count = 0;
    for (std::string word; words >> word;)
        ++count;
    return count;
}

struct BriefCase {
    const char* name;
    std::int32_t percent, angle;
    View view;
    const char* brief; // UTF-8
};

class Brief : public testing::TestWithParam<BriefCase> { };

// The words read on every Tab to the button lead with the planet's place: its angle, its
// direction from the Sun, which goes round the picture as the planet does (left of the Sun at
// the perihelion, up, right at the aphelion, down), and near or far, fast or slow; then the
// view's own figure. Short enough for five seconds at the default rate.
TEST_P(Brief, LeadsWithThePlanetsPlaceThenTheViewsFigure) {
    const BriefCase c = GetParam();
    const std::string brief = Described({ 707, 524, c.percent, 30, c.angle, c.view }, {}).brief;
    EXPECT_EQ(brief, c.brief);
    EXPECT_LE(Words(brief), 14) << brief;
}

INSTANTIATE_TEST_SUITE_P(FrameDescription, Brief,
    testing::Values(BriefCase { "perihelion", 60, 0, View::FirstLaw,
                        "Planet bei 0°: links, nah, schnell. Exzentrizität 60 %." },
        BriefCase { "after_it", 60, 20, View::FirstLaw,
            "Planet bei 20°: oben, nah, schnell. Exzentrizität 60 %." },
        BriefCase { "between", 60, 60, View::FirstLaw,
            "Planet bei 60°: rechts oben, mittlerer Abstand. Exzentrizität 60 %." },
        BriefCase { "aphelion", 60, 180, View::FirstLaw,
            "Planet bei 180°: rechts, fern, langsam. Exzentrizität 60 %." },
        BriefCase { "coming_back", 60, 300, View::FirstLaw,
            "Planet bei 300°: rechts unten, mittlerer Abstand. Exzentrizität 60 %." },
        BriefCase { "below_the_sun", 80, 350, View::FirstLaw,
            "Planet bei 350°: unten, nah, schnell. Exzentrizität 80 %." },
        BriefCase { "circle", 0, 90, View::FirstLaw,
            "Planet bei 90°: oben, Kreisbahn, überall gleich schnell. Exzentrizität 0 %." },
        // Typed, not yet clamped: no ellipse to place it on.
        BriefCase { "no_ellipse", -20, 45, View::FirstLaw, "Planet bei 45°. Exzentrizität -20 %." },
        BriefCase { "sectors_empty", 60, 45, View::SecondLaw,
            "Planet bei 45°: rechts oben, mittlerer Abstand. Gelb leer, grün leer." },
        // The companion starts an eighth of a turn ahead and runs twice as fast: 2·360° + 45°.
        BriefCase { "companion", 60, 360, View::ThirdLaw,
            "Planet bei 360°: links, nah, schnell. Innen bei 45°." }),
    [](const testing::TestParamInfo<BriefCase>& info) { return info.param.name; });

// A sector is empty, still recording within its half second, or recorded; the whole
// description tells which.
TEST(FrameDescription, TellsEachSectorsStateInTheWhole) {
    struct Case {
        std::int32_t count;
        std::int64_t elapsed; // since the sector began, counter ticks; 500 in half a second
        const char* says; // UTF-8
    };
    for (const Case c :
        { Case { 0, 0, "die gelbe leer" }, Case { 12, 499, "die gelbe wird aufgezeichnet" },
            Case { 50, 500, "die gelbe aufgezeichnet" } }) {
        SectorState sectors;
        sectors.SectorDuration = 500;
        sectors.Sector1.Count = c.count;
        sectors.Sector1.Start = 1000;
        sectors.Sector1.Now = 1000 + c.elapsed;
        const std::string whole
            = Described({ 707, 524, 60, 60, 45, View::SecondLaw }, sectors).whole;
        EXPECT_NE(whole.find(c.says), std::string::npos) << whole;
        EXPECT_NE(whole.find("die grüne leer"), std::string::npos) << whole;
    }
}

// Once both sectors are recorded, each one's area is told as a share of the ellipse's, from
// its recorded points: a pupil who cannot see the hatches can compare them.
TEST(FrameDescription, TellsBothRecordedSectorsAreasAsSharesOfTheEllipse) {
    SectorState sectors = BothRecorded({ 186, 40 }, { 286, 40 }, { 186, 300 }, { 286, 300 });
    const FrameInputs inputs { 707, 524, 60, 60, 250, View::SecondLaw };
    const FrameWords words = Described(inputs, sectors);
    EXPECT_EQ(words.brief, "Planet bei 250°: rechts unten, fern, langsam. Gelb 5,7 %, grün 1,0 %.");
    EXPECT_NE(words.whole.find("die gelbe aufgezeichnet, 5,7 % der Ellipse, die grüne "
                               "aufgezeichnet, 1,0 % der Ellipse."),
        std::string::npos)
        << words.whole;
    sectors.Sector2.Now = 499; // the green one still recording: no shares yet
    EXPECT_EQ(Described(inputs, sectors).whole.find("der Ellipse"), std::string::npos);
}

// Where each lies and how it is shaped, beside the other: the nearer short and wide, the
// farther long and narrow; equal shares said once.
TEST(FrameDescription, TheSharesWordsTellWhereEachSectorLiesAndItsShape) {
    EXPECT_EQ(SharesWords({ 0.1331, 0.1334, 100, 400 }),
        "gelb nahe der Sonne, kurz und breit; grün fern, lang und schmal: beide 13,3 % der "
        "Ellipse");
    EXPECT_EQ(SharesWords({ 0.139, 0.131, 300, 250 }),
        "gelb gleich weit von der Sonne; grün gleich weit von der Sonne: gelb 13,9 %, grün 13,1 % "
        "der Ellipse");
    // From the points: the yellow one 222 px from the Sun on average, the green one 38 to 108.
    const std::optional<RecordedShares> shares
        = SharesOfRecordedSectors({ 707, 524, 60, 60, 250, View::SecondLaw },
            BothRecorded({ 186, 40 }, { 286, 40 }, { 186, 300 }, { 286, 300 }));
    ASSERT_TRUE(shares);
    EXPECT_NEAR(shares->yellowDistance, (222 + std::hypot(100.0, 222.0)) / 2, 1e-9);
    EXPECT_NE(SharesWords(*shares).find("gelb fern"), std::string::npos) << SharesWords(*shares);
}

// The clearing at 300° empties the sectors on screen; what the ear last heard of them stays
// until both are recorded again.
TEST(FrameDescription, KeepsTheSharesLastRecordedUntilBothAreRecordedAgain) {
    const RecordedShares last { 0.1391, 0.1388, 100, 400 };
    const FrameInputs inputs { 707, 524, 60, 60, 305, View::SecondLaw };
    const FrameWords cleared = Described(inputs, {}, last);
    EXPECT_NE(cleared.brief.find("Zuletzt gelb 13,9 %, grün 13,9 %."), std::string::npos)
        << cleared.brief;
    EXPECT_NE(
        cleared.whole.find("die gelbe leer, die grüne leer. Zuletzt aufgezeichnet: gelb nahe"),
        std::string::npos)
        << cleared.whole;
    const SectorState both = BothRecorded({ 186, 40 }, { 286, 40 }, { 186, 40 }, { 286, 40 });
    EXPECT_EQ(Described(inputs, both, last).whole.find("Zuletzt"), std::string::npos);
    EXPECT_EQ(Described({ 707, 524, 60, 60, 305, View::FirstLaw }, {}, last).whole.find("Zuletzt"),
        std::string::npos);
}

// What never changes is in the whole description only: the view, the Sun at a focus, what 0°
// means, the distance; in the third law's view its sizes and periods.
TEST(FrameDescription, TheWholeAddsWhatNeverChanges) {
    const FrameWords first = Described({ 707, 524, 60, 30, 180, View::FirstLaw }, {});
    EXPECT_EQ(first.whole,
        "1. Gesetz. " + first.brief
            + " Eine Ellipsenbahn mit der Exzentrizität 60 %, die Sonne in einem Brennpunkt; 0° "
              "ist der sonnennächste Punkt, 180° der sonnenfernste. Abstand 100 % des größten.");
    const FrameWords third = Described({ 707, 524, 60, 30, 0, View::ThirdLaw }, {});
    EXPECT_NE(third.whole.find("Eine zweite Bahn innen mit der Exzentrizität 30 %, deren Planet "
                               "doppelt so schnell umläuft. "
                  + ThirdLawWords()),
        std::string::npos)
        << third.whole;
    EXPECT_EQ(first.brief.find("Brennpunkt"), std::string::npos);
}

// By the third law, half the period is (1/2)^(2/3) = 0.63 of the size.
TEST(FrameDescription, TheThirdLawsSizesAsARatioAndItsPeriods) {
    EXPECT_EQ(
        ThirdLawWords(), "Große Halbachsen außen 1, innen 0,63; Umlaufzeiten 3,6 s und 1,8 s.");
}

ToolInputs Tools(ToolSet on, const RealOrbit* orbit = nullptr, Revolutions counted = {}) {
    ToolInputs tools;
    tools.on = on;
    tools.realOrbit = orbit;
    tools.revolutions = counted;
    return tools;
}

// The figures the tools write on the picture are in the whole description as well; with every
// tool off it is what it was.
TEST(FrameDescription, TheWholeTellsWhatTheToolsShow) {
    struct Case {
        View view;
        ToolInputs tools;
        const char* says;
    };
    const Case cases[] = {
        { View::FirstLaw, Tools({ .landmarks = true }), "Markiert: Perihel links, Aphel rechts" },
        { View::FirstLaw, Tools({ .arrows = true }),
            "Geschwindigkeitspfeil: 1,4-mal so schnell wie im Aphel." },
        { View::ThirdLaw, Tools({ .table = true }, nullptr, { 2, 4 }),
            "Umläufe außen 2, innen 4; T Quadrat durch a hoch 3: außen 1,00, innen 1,00." },
        { View::FirstLaw, Tools({}, RealOrbitNamed("halley")),
            "Halleyscher Komet: Exzentrizität 0,967, große Halbachse 17,83 AE, Umlaufzeit 75,3 "
            "Jahre, im Bild 60 %." },
        { View::SecondLaw, Tools({ .areas = true }),
            "Flächen beschriftet: gelb 5,7 % in 0,5 s, grün 1,0 % in 0,5 s." },
    };
    SectorState sectors = BothRecorded({ 186, 40 }, { 286, 40 }, { 186, 300 }, { 286, 300 });
    sectors.CounterFrequency = 1000;
    for (const Case& c : cases) {
        const std::string whole
            = Described({ 707, 524, 60, 60, 100, c.view, c.tools }, sectors).whole;
        EXPECT_NE(whole.find(c.says), std::string::npos) << whole;
        const std::string plain = Described({ 707, 524, 60, 60, 100, c.view }, sectors).whole;
        EXPECT_EQ(whole.substr(0, plain.size()), plain) << "the tools' words come last";
    }
}

TEST(FrameDescription, AStepByHandIsToldNearOrFarAndFastOrSlow) {
    EXPECT_EQ(StepWords(0, 60), "nah, schnell");
    EXPECT_EQ(StepWords(61, 60), "mittlerer Abstand");
    EXPECT_EQ(StepWords(229, 60), "fern, langsam");
    EXPECT_EQ(StepWords(229, 0), "Kreisbahn, überall gleich schnell");
    EXPECT_EQ(StepWords(229, 150), "");
}

TEST(FrameDescription, NamesAViewChosenButNotYetDrawn) {
    EXPECT_EQ(
        ChosenViewWords("3. Gesetz"), "3. Gesetz gewählt; es erscheint mit dem nächsten Bild.");
}

} // namespace
