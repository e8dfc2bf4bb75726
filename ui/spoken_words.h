#pragma once

#include <QString>

// A text as a voice is to read it: the window's abbreviations written out ("Exzentr. 1" as
// "Exzentrizität 1", "1.Gesetz" as "1. Gesetz") and the keys named ("Strg+T" as
// "Steuerung T"), which German speech synthesizers otherwise spell or mangle. For assistive
// technology only: the screen shows the texts as they are.
QString Spoken(QString text);
