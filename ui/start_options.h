#pragma once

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
    bool run = false; // starts the animation
    bool fullscreen = false;
};

// What to say instead of starting: the options' help or the version, on standard output.
struct StartInformation {
    QString text;
};

// A command line refused: one line, in German and English, naming the option, the value and
// what it accepts.
struct StartRefusal {
    QString line;
};

using StartRequest = std::variant<StartOptions, StartInformation, StartRefusal>;

// Reads the program's arguments (without the program's name): --view 1|2|3,
// --eccentricity 0..98, --angle 0..360, --companion 0..98 (each as "--name value" or
// "--name=value", given once, or more than once with the same value), --run, --fullscreen,
// --help, --version. `version` is the program's, for --version.
StartRequest ReadStartOptions(const QStringList& arguments, const QString& version);

// The help --help shows, in German and English.
QString StartOptionsHelp();
