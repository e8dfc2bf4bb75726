/*
 * Builds the German texts about the controls: a phrase for each spin edit with its allowed range,
 * and the help text into which these phrases are set. The limits come from the control ranges, so
 * a changed range shows in both.
 */
#include "ui/keyboard_help.h"

#include "lesson/control_ranges.h"

ControlWords DescribeControls() {
    // Begins with its own comma so that it can follow either orbit's phrase: limits 0 and 98 give
    // ", 0 bis 98 %". The last % has no digit after it, so arg leaves it as a percent sign.
    const QString range
        = QStringLiteral(", %1 bis %2 %").arg(kEccentricityRange.low).arg(kEccentricityRange.high);
    // In the order of ControlWords' fields; all three are QString, so a swap would still compile.
    return { QStringLiteral("die Bahn des Planeten") + range,
        QStringLiteral("wo der Planet steht, %1 bis %2°; 0° ist der sonnennächste Punkt")
            .arg(kAngleRange.low)
            .arg(kAngleRange.high),
        QStringLiteral("die Bahn des zweiten Planeten im 3. Gesetz") + range };
}

QString KeyboardHelp() {
    const ControlWords controls = DescribeControls();
    // One arg call sets all three phrases in a single pass, so a % inside a phrase is not taken
    // for a placeholder. The keys are plain text here: a shortcut changed elsewhere, such as
    // Strg+T in MotionSound, must be changed here too.
    return QStringLiteral(
        "Tasten\n"
        "Tab, Umschalt+Tab: zum nächsten, zum vorigen Bedienelement\n"
        "Leertaste auf „Simulation“: startet und hält die Bewegung\n"
        "Pfeil auf, Pfeil ab, Mausrad: stellt den Wert ein; Ziffern tippen geht auch\n"
        "Strg+B: liest die ganze Beschreibung des Bildes vor\n"
        "F2: langsamer, Zeitlupe 50, 25 und 10 %, dann wieder Tempo 100 %\n"
        "Bild ab, Bild auf: ein Grad vor, zurück, wenn die Simulation steht\n"
        "F3: Flächen messen, Anteil an der Ellipse und Zeit an jeder Fläche\n"
        "F4: Flächenpaar stehen lassen, bis das nächste fertig ist\n"
        "F6: Perihel, Aphel, zweiter Brennpunkt, Halbachsen a und b, e\n"
        "F7: Tabelle zum 3. Gesetz, Umläufe, a, T und T²/a³\n"
        "F8: Geschwindigkeitspfeil\n"
        "Unter „Werkzeuge“ im Menü des Bildes auch: eine echte Bahn, Merkur bis Halleyscher Komet\n"
        "Strg+T: Ton an oder aus\n"
        "Strg+Umschalt+C, Strg+S: Bild kopieren, Bild speichern\n"
        "Umschalt+F10: das Menü des Bildes\n"
        "F11: Vollbild an oder aus; Esc verlässt es\n"
        "F1: diese Hilfe; Esc schließt sie\n"
        "\n"
        "Bedienelemente\n"
        "Exzentr. 1: %1\n"
        "Winkel in °: %2\n"
        "Exzentr. 2: %3\n"
        "1.Gesetz: die Ellipse, die Sonne in einem Brennpunkt\n"
        "2.Gesetz: in gleichen Zeiten gleiche Flächen, gelb und grün\n"
        "3.Gesetz: ein zweiter Planet innen, doppelt so schnell\n"
        "\n"
        "Ton\n"
        "Ein Ton folgt der Geschwindigkeit des Planeten: je schneller, desto höher. "
        "Ein Ticken zählt die Zehntelsekunden. 2. Gesetz: ein Zeichen, wenn eine Fläche beginnt "
        "und endet. 3. Gesetz: der zweite Planet rechts, eine Quinte höher; bei jedem Umlauf ein "
        "Glockenton, tief links für den Planeten, hoch rechts für den zweiten.")
        .arg(controls.eccentricity, controls.angle, controls.companion);
}
