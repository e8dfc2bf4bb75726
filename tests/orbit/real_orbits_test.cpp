#include "orbit/real_orbits.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The published elements obey the third law in years and astronomical units, T² = a³, to the
// almanac's rounding: a wrong figure in the table shows here.
TEST(RealOrbits, ThePublishedFiguresObeyTheThirdLaw) {
    for (const RealOrbit& body : RealOrbits()) {
        const double ratio
            = body.periodYears * body.periodYears / (body.axisAu * body.axisAu * body.axisAu);
        EXPECT_NEAR(ratio, 1, 0.01) << body.name;
    }
}

TEST(RealOrbits, EachIsNamedByItsOptionAndFitsTheControl) {
    const struct {
        const char* word;
        const char* name;
        int percent;
    } cases[] = { { "mercury", "Merkur", 21 }, { "venus", "Venus", 1 }, { "earth", "Erde", 2 },
        { "mars", "Mars", 9 }, { "jupiter", "Jupiter", 5 }, { "halley", "Halleyscher Komet", 97 } };
    for (const auto& c : cases) {
        const RealOrbit* body = RealOrbitNamed(c.word);
        ASSERT_NE(body, nullptr) << c.word;
        EXPECT_EQ(body->name, c.name);
        EXPECT_EQ(body->Percent(), c.percent) << c.word;
    }
    EXPECT_EQ(RealOrbitNamed("pluto"), nullptr);
    EXPECT_EQ(RealOrbitNamed("Mars"), nullptr) << "options are read in lower case";
}

} // namespace
