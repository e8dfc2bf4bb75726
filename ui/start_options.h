#pragma once

#include "render/tool_set.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// What a prepared start sets, with the controls' own ranges; unset where not given.
struct StartOptions {
    std::optional<int> view; // 1, 2 or 3
    std::optional<int> eccentricity; // percent, 0 to 98
    std::optional<int> angle; // degrees, 0 to 360
    std::optional<int> companion; // the second eccentricity, percent, 0 to 98
    std::optional<int> zoom; // percent of the desktop's own size, 100 to 400
    std::optional<int> screen; // 1 for the first screen, counted as the system counts them
    std::optional<int> speed; // percent of the planet's own pace, 10 to 100
    std::optional<ToolSet> tools; // the teacher's tools turned on
    const RealOrbit* planet = nullptr; // the body whose orbit Exzentr. 1 shows
    bool run = false; // starts the animation
    bool fullscreen = false;
    bool sound = false; // turns the motion's sound on for this start, whatever was remembered
    bool noSound = false; // keeps it off for this start; it wins over `sound`
};

// What to say instead of starting: the options' help or the version, as plain text for a
// terminal (within 80 columns) and as rich text for a message box.
struct StartInformation {
    QString text;
    QString richText;
};

// A command line refused: one line, in German and English, naming the argument as given
// (quoted „so“ in German and "so" in English) and what would be accepted; a page's address
// refused, in German.
struct StartRefusal {
    QString line;
};

using StartRequest = std::variant<StartOptions, StartInformation, StartRefusal>;

// Reads the program's arguments (without the program's name): --view 1|2|3,
// --eccentricity 0..98, --angle 0..360, --companion 0..98, --zoom 100..400, --speed 10..100,
// --screen N, --tools with words from areas,keep,landmarks,table,arrows, --planet mercury|venus|
// earth|mars|jupiter|halley (each as "--name value" or "--name=value", given once, or more than
// once with the same value; --planet sets Exzentr. 1, so not with --eccentricity),
// --run, --fullscreen, --sound, --no-sound, --help or -h, --version. `version` is the program's,
// for --version.
StartRequest ReadStartOptions(const QStringList& arguments, const QString& version);

// The options of a web page's address (its query, with or without the "?"), read as a course
// platform or a teacher may write them: names in any case, a switch as "run", "run=1",
// "run=true" (or "=0", "=false" to leave it off), a value given twice alike. What the program
// does not know (a platform's own "forcedownload=1") is left out, and named in `ignored`. A
// value out of range is refused, in German, naming the address's part rather than a command
// line: "Die Adresse setzt eccentricity=150: erlaubt sind 0 bis 98."
struct PageAddressReading {
    StartRequest request;
    QStringList ignored;
};
PageAddressReading ReadPageAddress(const QString& query, const QString& version);

// The refusal of a screen that is not there, where the system has `screens` of them.
StartRefusal RefuseScreen(int screen, int screens);
