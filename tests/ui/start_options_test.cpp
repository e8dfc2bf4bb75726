// A prepared start: command lines a teacher's launcher gives, read as the options they set, or
// refused with one line that names the option, the value and what it accepts.
#include "ui/start_options.h"

#include <gtest/gtest.h>

namespace {

struct GoodLine {
    const char* name;
    const char* arguments;
    std::optional<int> view, eccentricity, angle, companion;
    bool run, fullscreen;
    std::optional<int> zoom = {}, screen = {};
    bool sound = false, noSound = false;
    std::optional<int> speed = {};
};

class GoodStart : public testing::TestWithParam<GoodLine> { };

TEST_P(GoodStart, SetsWhatItNames) {
    const QStringList arguments
        = QString::fromUtf8(GetParam().arguments).split(u' ', Qt::SkipEmptyParts);
    const StartRequest request = ReadStartOptions(arguments, "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartOptions>(request));
    const auto& options = std::get<StartOptions>(request);
    EXPECT_EQ(options.view, GetParam().view);
    EXPECT_EQ(options.eccentricity, GetParam().eccentricity);
    EXPECT_EQ(options.angle, GetParam().angle);
    EXPECT_EQ(options.companion, GetParam().companion);
    EXPECT_EQ(options.run, GetParam().run);
    EXPECT_EQ(options.fullscreen, GetParam().fullscreen);
    EXPECT_EQ(options.zoom, GetParam().zoom);
    EXPECT_EQ(options.screen, GetParam().screen);
    EXPECT_EQ(options.sound, GetParam().sound);
    EXPECT_EQ(options.noSound, GetParam().noSound);
    EXPECT_EQ(options.speed, GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(StartOptions, GoodStart,
    testing::Values(GoodLine { "none", "", {}, {}, {}, {}, false, false },
        GoodLine { "a_lesson", "--view 2 --eccentricity 80 --run --fullscreen", 2, 80, {}, {}, true,
            true },
        GoodLine { "with_equals", "--angle=360 --companion=0", {}, {}, 360, 0, false, false },
        GoodLine { "the_edges", "--view 1 --eccentricity 0 --angle 0 --companion 98", 1, 0, 0, 98,
            false, false },
        GoodLine { "twice_the_same", "--view 3 --view=3 --run --run", 3, {}, {}, {}, true, false },
        GoodLine { "a_sign", "--angle +45", {}, {}, 45, {}, false, false },
        GoodLine { "the_back_of_the_classroom", "--zoom 200 --screen 2 --fullscreen", {}, {}, {},
            {}, false, true, 200, 2 },
        GoodLine {
            "zoom_at_its_edges", "--zoom=100 --zoom 100", {}, {}, {}, {}, false, false, 100 },
        GoodLine { "heard", "--view 3 --sound --run", 3, {}, {}, {}, true, false, {}, {}, true },
        GoodLine { "not_heard", "--no-sound", {}, {}, {}, {}, false, false, {}, {}, false, true },
        GoodLine { "slow_motion", "--view 2 --speed 25 --run", 2, {}, {}, {}, true, false, {}, {},
            false, false, 25 }),
    [](const auto& info) { return std::string(info.param.name); });

struct BadLine {
    const char* name;
    const char* arguments;
    const char* names; // what the one line must name
};

class BadStart : public testing::TestWithParam<BadLine> { };

TEST_P(BadStart, IsRefusedWithOneLineInGermanAndEnglish) {
    const QStringList arguments
        = QString::fromUtf8(GetParam().arguments).split(u' ', Qt::SkipEmptyParts);
    const StartRequest request = ReadStartOptions(arguments, "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartRefusal>(request));
    const QString line = std::get<StartRefusal>(request).line;
    EXPECT_FALSE(line.contains(u'\n')) << qPrintable(line);
    EXPECT_TRUE(line.startsWith("kepler: ")) << qPrintable(line);
    EXPECT_TRUE(line.contains(QString::fromUtf8(GetParam().names))) << qPrintable(line);
    EXPECT_TRUE(line.contains(" / ")) << "German, then English: " << qPrintable(line);
}

INSTANTIATE_TEST_SUITE_P(StartOptions, BadStart,
    testing::Values(BadLine { "unknown", "--colour red", "--colour" },
        BadLine { "out_of_range", "--eccentricity 99",
            "„--eccentricity 99“: erlaubt ist eine ganze Zahl von 0 bis 98" },
        BadLine { "out_of_range_english", "--angle=361", "from 0 to 360" },
        BadLine { "not_a_number", "--angle abc", "\"--angle abc\": must be a whole number" },
        BadLine { "a_fraction", "--eccentricity 60.5", "60.5" },
        BadLine { "no_view", "--view 4", "must be 1, 2 or 3" },
        BadLine { "no_value", "--companion", "braucht einen Wert" },
        BadLine { "twice_different", "--angle 10 --angle 20", "10 und 20" },
        BadLine { "flag_with_value", "--run=yes", "takes no value" },
        BadLine { "not_an_option", "lesson.txt", "„lesson.txt“" },
        // Word processors make "--" a dash, and launchers are written in them.
        BadLine { "an_en_dash", "\u2013view 2", "did you mean \"--view\"?" },
        BadLine { "an_em_dash", "\u2014eccentricity=80", "meinten Sie „--eccentricity=80“?" },
        BadLine { "one_hyphen", "-run", "did you mean \"--run\"?" },
        BadLine { "zoom_too_small", "--zoom 50", "from 100 to 400" },
        BadLine { "faster_than_the_planet", "--speed 200", "von 10 bis 100" },
        BadLine { "no_screen_zero", "--screen 0", "die Nummer eines Bildschirms" },
        BadLine { "a_tool_that_is_not", "--tools areas,ruler",
            "„--tools areas,ruler“: erlaubt ist eine Liste aus areas, keep, landmarks, table, "
            "arrows" },
        BadLine { "no_such_body", "--planet=pluto",
            "must be one of mercury, venus, earth, mars, jupiter, halley" },
        BadLine { "no_tools_named", "--tools", "braucht einen Wert" },
        BadLine { "two_planets", "--planet mars --planet earth", "given twice, differently" },
        BadLine { "planet_and_eccentricity", "--planet mars --eccentricity 60",
            "--planet und --eccentricity stellen beide Exzentr. 1 ein" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartOptions, HelpAndVersionAreToldInsteadOfStarting) {
    for (const char* asking : { "--help", "-h" }) {
        const StartRequest help = ReadStartOptions({ "--view", "2", asking }, "1.0.0");
        ASSERT_TRUE(std::holds_alternative<StartInformation>(help)) << asking;
        EXPECT_TRUE(std::get<StartInformation>(help).text.contains("--eccentricity 0..98"));
    }
    const StartRequest version = ReadStartOptions({ "--version" }, "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartInformation>(version));
    EXPECT_EQ(std::get<StartInformation>(version).text, "kepler 1.0.0\n");
}

// The teacher's tools and a real orbit, by their words in any case; a word given twice alike.
TEST(StartOptions, ToolsAndAPlanetAreNamedByWords) {
    struct Case {
        QStringList arguments;
        ToolSet tools;
        const char* planet;
    };
    const Case cases[] = {
        { { "--tools", "areas,keep" }, { .areas = true, .keepPair = true }, nullptr },
        { { "--tools=Landmarks,TABLE,arrows", "--planet", "halley" },
            { .landmarks = true, .table = true, .arrows = true }, "halley" },
        { { "--planet=Mars", "--planet", "mars", "--tools", "table", "--tools=table" },
            { .table = true }, "mars" },
    };
    for (const Case& c : cases) {
        const StartRequest request = ReadStartOptions(c.arguments, "1.0.0");
        ASSERT_TRUE(std::holds_alternative<StartOptions>(request))
            << qPrintable(c.arguments.join(' '));
        const auto& options = std::get<StartOptions>(request);
        EXPECT_EQ(options.tools, c.tools) << qPrintable(c.arguments.join(' '));
        EXPECT_EQ(options.planet, c.planet ? RealOrbitNamed(c.planet) : nullptr)
            << qPrintable(c.arguments.join(' '));
    }
    const auto options = std::get<StartOptions>(ReadStartOptions({}, "1.0.0"));
    EXPECT_FALSE(options.tools.has_value());
    EXPECT_EQ(options.planet, nullptr);
    const PageAddressReading page = ReadPageAddress("?tools=areas,table&planet=Earth", "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartOptions>(page.request));
    EXPECT_EQ(
        std::get<StartOptions>(page.request).tools, (ToolSet { .areas = true, .table = true }));
    EXPECT_EQ(std::get<StartOptions>(page.request).planet, RealOrbitNamed("earth"));
}

// A terminal's 80 columns hold every line; a box lays out the same as paragraphs and a table
// (no line breaks of the terminal's in it). Both say what the angle is: the planet's time.
TEST(StartOptions, HelpFitsATerminalAndABox) {
    const auto help = std::get<StartInformation>(ReadStartOptions({ "--help" }, "1.0.0"));
    for (const QString& line : help.text.split(u'\n'))
        EXPECT_LE(line.size(), 80) << qPrintable(line);
    EXPECT_TRUE(help.text.contains("mittlere Anomalie"));
    EXPECT_TRUE(help.text.contains("mean anomaly"));
    EXPECT_TRUE(help.text.contains("45°"));
    EXPECT_TRUE(help.text.contains("Vollbild"));
    EXPECT_FALSE(help.richText.contains(u'\n'));
    EXPECT_TRUE(help.richText.contains("<table"));
}

TEST(StartOptions, AScreenThatIsNotThereIsRefusedWithTheScreensThatAre) {
    EXPECT_EQ(RefuseScreen(3, 2).line,
        QString::fromUtf8("kepler: „--screen 3“: es gibt die Bildschirme 1 bis 2 / "
                          "\"--screen 3\": the screens are 1 to 2"));
    EXPECT_TRUE(RefuseScreen(2, 1).line.contains("only screen 1"));
}

} // namespace

namespace {

// A web page's address, as a course platform or a teacher writes it: read leniently, a value
// out of range refused in the page's words.
struct Address {
    const char* name;
    const char* query;
    std::optional<int> view, eccentricity;
    bool run;
    const char* ignored = ""; // what the console is told was left out, comma-separated
};

class PageAddress : public testing::TestWithParam<Address> { };

TEST_P(PageAddress, SetsWhatItNamesAndLeavesOutTheRest) {
    const PageAddressReading reading
        = ReadPageAddress(QString::fromUtf8(GetParam().query), "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartOptions>(reading.request));
    const auto& options = std::get<StartOptions>(reading.request);
    EXPECT_EQ(options.view, GetParam().view);
    EXPECT_EQ(options.eccentricity, GetParam().eccentricity);
    EXPECT_EQ(options.run, GetParam().run);
    EXPECT_EQ(reading.ignored.join(u','), QString::fromUtf8(GetParam().ignored));
}

INSTANTIATE_TEST_SUITE_P(StartOptions, PageAddress,
    testing::Values(Address { "none", "", {}, {}, false },
        Address { "a_lesson", "?view=2&eccentricity=80&run", 2, 80, true },
        Address {
            "a_course_platforms_download", "?forcedownload=1", {}, {}, false, "forcedownload=1" },
        Address { "run_as_one", "?run=1", {}, {}, true },
        Address { "run_as_true", "?run=true&view=3", 3, {}, true },
        Address { "run_left_off", "?run=0", {}, {}, false },
        Address { "upper_case", "?Run&VIEW=2", 2, {}, true },
        Address { "twice_alike", "?view=2&view=2&run&run", 2, {}, true },
        Address { "spaces_and_a_sign", "?eccentricity=%2B40%20", {}, 40, false },
        Address { "a_switch_with_a_strange_value", "?run=bitte", {}, {}, false, "run=bitte" },
        Address { "several_unknown", "?lang=de&view=1&id", 1, {}, false, "lang=de,id" }),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedAddress {
    const char* name;
    const char* query;
    const char* line;
};

class RefusedPageAddress : public testing::TestWithParam<RefusedAddress> { };

TEST_P(RefusedPageAddress, SaysWhatTheAddressSetsAndWhatIsAllowed) {
    const PageAddressReading reading
        = ReadPageAddress(QString::fromUtf8(GetParam().query), "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartRefusal>(reading.request));
    EXPECT_EQ(std::get<StartRefusal>(reading.request).line, QString::fromUtf8(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(StartOptions, RefusedPageAddress,
    testing::Values(RefusedAddress { "out_of_range", "?eccentricity=150",
                        "Die Adresse setzt eccentricity=150: erlaubt sind 0 bis 98." },
        RefusedAddress {
            "no_number", "?angle=viel", "Die Adresse setzt angle=viel: erlaubt sind 0 bis 360." },
        RefusedAddress { "a_view_that_is_not", "?View=4",
            "Die Adresse setzt View=4: erlaubt sind 1, 2 oder 3." },
        RefusedAddress {
            "no_value", "?zoom", "Die Adresse nennt zoom ohne Wert: erlaubt sind 100 bis 400." },
        RefusedAddress {
            "too_slow", "?speed=5", "Die Adresse setzt speed=5: erlaubt sind 10 bis 100." },
        RefusedAddress { "twice_otherwise", "?view=2&view=3",
            "Die Adresse setzt view zweimal, auf 2 und auf 3." },
        RefusedAddress { "a_tool_that_is_not", "?tools=zirkel",
            "Die Adresse setzt tools=zirkel: erlaubt ist eine Liste aus areas, keep, landmarks, "
            "table, arrows." },
        RefusedAddress { "no_such_body", "?planet=pluto",
            "Die Adresse setzt planet=pluto: erlaubt ist einer von mercury, venus, earth, mars, "
            "jupiter, halley." },
        RefusedAddress { "planet_and_eccentricity", "?planet=mars&eccentricity=9",
            "Die Adresse setzt planet und eccentricity: beide stellen Exzentr. 1 ein." }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
