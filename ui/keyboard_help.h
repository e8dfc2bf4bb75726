#pragma once

#include <QString>

// What each spin edit sets and the values it allows: its accessible description, and its line
// in the help.
struct ControlWords {
    QString eccentricity; // "die Bahn des Planeten, 0 bis 98 %"
    QString angle;
    QString companion;
};
ControlWords DescribeControls();

// What F1 shows: the keys, what each control sets, what the sound's parts mean, and how to hear
// the whole description of the picture. Its lines are the window's own names and keys.
QString KeyboardHelp();
