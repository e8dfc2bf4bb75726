#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The program's arguments (without its name), with the system's own ways of asking for help
// ("/?" on Windows) made the program's ("--help").
QStringList ProgramArguments(int argc, char** argv);

// On a web page, its address's query ("?view=2&run", or empty), which stands for the command
// line there; none elsewhere.
std::optional<QString> PageAddressQuery();

// Says what the program gives instead of starting: its help, its version, or why it refuses
// its command line. On a system where a windowed program has a terminal, there as `text` (a
// refusal on standard error, and also in a message box where a desktop's launcher started the
// program); on Windows, whose windowed programs have none, in a message box titled with the
// program's title, as `richText`. Returns the exit status: 2 for a refusal, 1 where what was to
// be said could not be written, else 0.
int SayInsteadOfStarting(
    int& argc, char** argv, const QString& text, const QString& richText, bool refusal);
