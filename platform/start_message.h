#pragma once

#include <QString>

// Says what the program gives instead of starting: its help, its version, or why it refuses
// its command line. On a system where a windowed program has a terminal, there (a refusal on
// standard error); on Windows, whose windowed programs have none, in a message box titled with
// the program's title. Returns the exit status: 2 for a refusal, else 0.
int SayInsteadOfStarting(int& argc, char** argv, const QString& text, bool refusal);
