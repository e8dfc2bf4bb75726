#include "ui/start_options.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

// An option with a value: its name, the range of its control, and where it goes.
struct ValuedOption {
    const char* name;
    int low, high;
    std::optional<int> StartOptions::*field;
};

constexpr int kAnyScreen = 1 << 20; // a screen's number is checked once the screens are known

constexpr std::array<ValuedOption, 6> kValued { {
    { "view", 1, 3, &StartOptions::view },
    { "eccentricity", 0, 98, &StartOptions::eccentricity },
    { "angle", 0, 360, &StartOptions::angle },
    { "companion", 0, 98, &StartOptions::companion },
    { "zoom", 100, 400, &StartOptions::zoom },
    { "screen", 1, kAnyScreen, &StartOptions::screen },
} };

constexpr std::array<const char*, 5> kFlags { "run", "fullscreen", "sound", "help", "version" };

// An option as the help lists it.
struct HelpLine {
    const char* usage;
    const char* german;
    const char* english;
};

constexpr std::array<HelpLine, 11> kHelpLines { {
    { "--view 1|2|3", "die Ansicht: 1.Gesetz, 2.Gesetz, 3.Gesetz",
        "the view: 1.Gesetz, 2.Gesetz, 3.Gesetz" },
    { "--eccentricity 0..98", "Exzentr. 1, in Prozent", "Exzentr. 1, in percent" },
    { "--angle 0..360",
        "Winkel in °: die mittlere Anomalie des Planeten, also seine Zeit, nicht der Winkel von "
        "der Sonne aus",
        "Winkel in °: the planet's mean anomaly, that is its time, not the angle seen from the "
        "Sun" },
    { "--companion 0..98", "Exzentr. 2, die Bahn des 3. Gesetzes, deren Planet 45° voraus startet",
        "Exzentr. 2, the third law's orbit, whose planet starts 45° ahead" },
    { "--run", "startet die Simulation", "starts the animation" },
    { "--fullscreen", "öffnet im Vollbild (F11 schaltet um, Esc verlässt es)",
        "opens full screen (F11 switches, Esc leaves it)" },
    { "--screen N", "öffnet auf dem N-ten Bildschirm, gezählt wie im System",
        "opens on the N-th screen, counted as the system counts them" },
    { "--sound", "macht die Bewegung hörbar (Strg+T schaltet um)",
        "makes the motion heard (Ctrl+T switches)" },
    { "--zoom 100..400", "zeigt Fenster und Bild so viel größer, in Prozent (für den Beamer)",
        "shows the window and its picture this much larger, in percent (for a projector)" },
    { "--help, -h", "zeigt diese Hilfe", "shows this help" },
    { "--version", "zeigt die Version", "shows the version" },
} };

constexpr const char* kUsage = "Aufruf / Usage: kepler [Optionen / options]";
constexpr const char* kAboutGerman
    = "Keplersche Gesetze zeigt die drei Keplerschen Gesetze an einem Planeten auf seiner "
      "Ellipsenbahn. Die Optionen stellen ein, womit das Fenster öffnet, als hätte man es von "
      "Hand eingestellt.";
constexpr const char* kAboutEnglish
    = "Keplersche Gesetze shows Kepler's three laws on a planet on its elliptical orbit. The "
      "options set what the window opens with, as if set by hand.";
constexpr const char* kExample
    = "Beispiel / example: kepler --view 2 --eccentricity 80 --run --fullscreen";

constexpr int kColumns = 80;
constexpr int kUsageColumn = 24; // where an option's description begins

// The words of `text` in lines of at most `width` characters, the first one going on from
// `column`, each next one beginning `indent` characters in.
QString Wrapped(const QString& text, int width, int column = 0, int indent = 0) {
    QString lines;
    bool first = true;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!first && column + 1 + word.size() > width) {
            lines += u'\n' + QString(indent, u' ');
            column = indent;
        } else if (!first) {
            lines += u' ';
            ++column;
        }
        lines += word;
        column += int(word.size());
        first = false;
    }
    return lines;
}

QString TerminalHelp() {
    QString help = QString::fromUtf8(kUsage) + QStringLiteral("\n\n")
        + Wrapped(QString::fromUtf8(kAboutGerman), kColumns - 1) + u'\n'
        + Wrapped(QString::fromUtf8(kAboutEnglish), kColumns - 1) + QStringLiteral("\n\n");
    // Each option with its German words, then its English ones beneath.
    for (const HelpLine& line : kHelpLines) {
        const QString usage = QStringLiteral("  ") + QString::fromUtf8(line.usage);
        help += usage.leftJustified(kUsageColumn - 1) + u' '
            + Wrapped(QString::fromUtf8(line.german), kColumns - 1, kUsageColumn, kUsageColumn)
            + u'\n' + QString(kUsageColumn, u' ')
            + Wrapped(QString::fromUtf8(line.english), kColumns - 1, kUsageColumn, kUsageColumn)
            + u'\n';
    }
    return help + u'\n' + QString::fromUtf8(kExample) + u'\n';
}

// The same as a box shows it: paragraphs the box wraps itself, and the options as a table whose
// first column is set in a fixed-width font.
QString RichHelp() {
    const auto escaped = [](const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); };
    QString help = QStringLiteral("<p>%1</p><p>%2</p><p>%3</p><table cellspacing=\"4\">")
                       .arg(escaped(kUsage), escaped(kAboutGerman), escaped(kAboutEnglish));
    for (const HelpLine& line : kHelpLines)
        help += QStringLiteral("<tr><td style=\"font-family: monospace; white-space: pre\">%1</td>"
                               "<td>%2<br>%3</td></tr>")
                    .arg(escaped(line.usage), escaped(line.german), escaped(line.english));
    return help + QStringLiteral("</table><p>%1</p>").arg(escaped(kExample));
}

StartRefusal Refuse(const QString& german, const QString& english) {
    return { QStringLiteral("kepler: %1 / %2").arg(german, english) };
}

// An argument as given, quoted as each language quotes.
QString German(const QString& given) {
    return QStringLiteral("„%1“").arg(given);
}
QString English(const QString& given) {
    return QStringLiteral("\"%1\"").arg(given);
}

QString Accepts(const ValuedOption& option, bool english) {
    if (option.high == kAnyScreen)
        return english ? QStringLiteral("the number of a screen, from 1")
                       : QStringLiteral("die Nummer eines Bildschirms, ab 1");
    if (option.low == 1 && option.high == 3)
        return english ? QStringLiteral("1, 2 or 3") : QStringLiteral("1, 2 oder 3");
    return english
        ? QStringLiteral("a whole number from %1 to %2").arg(option.low).arg(option.high)
        : QStringLiteral("eine ganze Zahl von %1 bis %2").arg(option.low).arg(option.high);
}

bool Known(const QString& name) {
    return std::any_of(kValued.begin(), kValued.end(),
               [&](const ValuedOption& o) { return name == QLatin1String(o.name); })
        || std::any_of(kFlags.begin(), kFlags.end(),
            [&](const char* flag) { return name == QLatin1String(flag); });
}

// What an argument that is no option may have meant: an option written with a dash a word
// processor made of "--" (an en or em dash, a minus sign) or with one hyphen.
std::optional<QString> Meant(const QString& argument) {
    static const QRegularExpression dashes(QStringLiteral("^(?:[\u2013\u2014\u2212]|-(?!-))(.+)$"));
    const QRegularExpressionMatch match = dashes.match(argument);
    if (!match.hasMatch())
        return std::nullopt;
    QString rest = match.captured(1);
    const QString name = rest.left(rest.indexOf(u'='));
    if (!Known(name))
        return std::nullopt;
    return QStringLiteral("--") + rest;
}

StartRefusal NoOption(const QString& argument) {
    if (const std::optional<QString> meant = Meant(argument))
        return Refuse(QStringLiteral("%1 ist keine Option; meinten Sie %2?")
                          .arg(German(argument), German(*meant)),
            QStringLiteral("%1 is not an option; did you mean %2?")
                .arg(English(argument), English(*meant)));
    return Refuse(
        QStringLiteral("%1 ist keine Option (kepler --help zeigt sie)").arg(German(argument)),
        QStringLiteral("%1 is not an option (kepler --help shows them)").arg(English(argument)));
}

} // namespace

StartRefusal RefuseScreen(int screen, int screens) {
    const QString given = QStringLiteral("--screen %1").arg(screen);
    if (screens == 1)
        return Refuse(QStringLiteral("%1: es gibt nur den Bildschirm 1").arg(German(given)),
            QStringLiteral("%1: there is only screen 1").arg(English(given)));
    return Refuse(
        QStringLiteral("%1: es gibt die Bildschirme 1 bis %2").arg(German(given)).arg(screens),
        QStringLiteral("%1: the screens are 1 to %2").arg(English(given)).arg(screens));
}

StartRequest ReadStartOptions(const QStringList& arguments, const QString& version) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    StartOptions options;
    bool help = false, showVersion = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h")) {
            help = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")))
            return NoOption(argument);
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        std::optional<QString> attached;
        if (equals >= 0)
            attached = argument.mid(equals + 1);

        bool* flag = name == QLatin1String("run") ? &options.run
            : name == QLatin1String("fullscreen") ? &options.fullscreen
            : name == QLatin1String("sound")      ? &options.sound
            : name == QLatin1String("help")       ? &help
            : name == QLatin1String("version")    ? &showVersion
                                                  : nullptr;
        if (flag != nullptr) {
            if (attached) {
                return Refuse(
                    QStringLiteral("%1: --%2 nimmt keinen Wert").arg(German(argument), name),
                    QStringLiteral("%1: --%2 takes no value").arg(English(argument), name));
            }
            *flag = true;
            continue;
        }

        const auto valued = std::find_if(kValued.begin(), kValued.end(),
            [&](const ValuedOption& o) { return name == QLatin1String(o.name); });
        if (valued == kValued.end())
            return NoOption(argument);
        if (!attached && i + 1 >= arguments.size()) {
            return Refuse(QStringLiteral("%1 braucht einen Wert: %2")
                              .arg(German(argument), Accepts(*valued, false)),
                QStringLiteral("%1 needs a value: %2")
                    .arg(English(argument), Accepts(*valued, true)));
        }
        const QString value = attached ? *attached : arguments[++i];
        const QString given = attached ? argument : argument + u' ' + value;
        bool ok = false;
        const int number = integer.match(value).hasMatch() ? value.toInt(&ok) : 0;
        if (!ok || number < valued->low || number > valued->high) {
            return Refuse(
                QStringLiteral("%1: erlaubt ist %2").arg(German(given), Accepts(*valued, false)),
                QStringLiteral("%1: must be %2").arg(English(given), Accepts(*valued, true)));
        }
        std::optional<int>& field = options.*(valued->field);
        if (field && *field != number) {
            const QString option = QStringLiteral("--") + name;
            return Refuse(QStringLiteral("%1 zweimal, mit %2 und %3")
                              .arg(German(option))
                              .arg(*field)
                              .arg(number),
                QStringLiteral("%1 given twice, as %2 and %3")
                    .arg(English(option))
                    .arg(*field)
                    .arg(number));
        }
        field = number;
    }
    if (help)
        return StartInformation { TerminalHelp(), RichHelp() };
    if (showVersion)
        return StartInformation { QStringLiteral("kepler %1\n").arg(version),
            QStringLiteral("<p>Keplersche Gesetze %1</p>").arg(version.toHtmlEscaped()) };
    return options;
}
