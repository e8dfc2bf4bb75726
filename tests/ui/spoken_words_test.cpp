/*
 * Compares whole strings, so a change Spoken() makes outside the abbreviations and key names fails
 * as well.
 */
#include "ui/spoken_words.h"

#include <gtest/gtest.h>

namespace {

// What German voices mangle, written out: "Ekstsentr", "eins Punkt Gesetz", "S-t-r-g".
TEST(Spoken, WritesOutTheWindowsAbbreviationsAndNamesTheKeys) {
    struct Case {
        const char* shown;
        const char* spoken;
    };
    // "3.Gesetz" gains its space, and the plus between keys becomes one. The last row must come
    // back unchanged: its ordinal is already spaced, and ° stays.
    for (const Case c : {
             Case { "Exzentr. 1: die Bahn", "Exzentrizität 1: die Bahn" },
             Case { "3.Gesetz gewählt", "3. Gesetz gewählt" },
             Case { "Ton an; Strg+T schaltet ihn aus", "Ton an; Steuerung T schaltet ihn aus" },
             Case { "Strg+Umschalt+C, Strg+S: Bild", "Steuerung Umschalt C, Steuerung S: Bild" },
             Case { "Umschalt+F10: das Menü", "Umschalt F10: das Menü" },
             Case { "2. Gesetz, Winkel in °", "2. Gesetz, Winkel in °" },
         })
        EXPECT_EQ(Spoken(QString::fromUtf8(c.shown)).toStdString(), c.spoken);
}

} // namespace
