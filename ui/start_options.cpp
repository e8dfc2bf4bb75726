#include "ui/start_options.h"

#include "lesson/control_ranges.h"
#include "ui/tool_switches.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <array>

namespace {

// An option with a value: its name, the range of its control, and where it goes.
struct ValuedOption {
    const char* name;
    ValueRange range;
    std::optional<int> StartOptions::*field;
};

constexpr int kAnyScreen = 1 << 20; // a screen's number is checked once the screens are known

constexpr std::array<ValuedOption, 7> kValued { {
    { "view", kViewRange, &StartOptions::view },
    { "eccentricity", kEccentricityRange, &StartOptions::eccentricity },
    { "angle", kAngleRange, &StartOptions::angle },
    { "companion", kEccentricityRange, &StartOptions::companion },
    { "zoom", kZoomRange, &StartOptions::zoom },
    { "speed", kSpeedRange, &StartOptions::speed },
    { "screen", { 1, kAnyScreen }, &StartOptions::screen },
} };

const ValuedOption* ValuedNamed(const QString& name) {
    const auto valued = std::find_if(kValued.begin(), kValued.end(),
        [&](const ValuedOption& o) { return name == QLatin1String(o.name); });
    return valued == kValued.end() ? nullptr : &*valued;
}

// An option as the help lists it: an option with a range by its name alone, the range added
// from the option's own.
struct HelpLine {
    const char* usage;
    const char* german;
    const char* english;
};

constexpr std::array<HelpLine, 15> kHelpLines { {
    { "--view", "die Ansicht: 1.Gesetz, 2.Gesetz, 3.Gesetz",
        "the view: 1.Gesetz, 2.Gesetz, 3.Gesetz" },
    { "--eccentricity", "Exzentr. 1, in Prozent", "Exzentr. 1, in percent" },
    { "--angle",
        "Winkel in °: die mittlere Anomalie des Planeten, also seine Zeit, nicht der Winkel von "
        "der Sonne aus",
        "Winkel in °: the planet's mean anomaly, that is its time, not the angle seen from the "
        "Sun" },
    { "--companion", "Exzentr. 2, die Bahn des 3. Gesetzes, deren Planet 45° voraus startet",
        "Exzentr. 2, the third law's orbit, whose planet starts 45° ahead" },
    { "--run", "startet die Simulation", "starts the animation" },
    { "--fullscreen", "öffnet im Vollbild (F11 schaltet um, Esc verlässt es)",
        "opens full screen (F11 switches, Esc leaves it)" },
    { "--screen N", "öffnet auf dem N-ten Bildschirm, gezählt wie im System",
        "opens on the N-th screen, counted as the system counts them" },
    { "--sound", "macht die Bewegung hörbar, bei diesem Start (Strg+T schaltet um)",
        "makes the motion heard, for this start (Ctrl+T switches)" },
    { "--no-sound", "ohne Ton, bei diesem Start, auch wenn er zuletzt an war",
        "without sound, for this start, even where it was on last time" },
    { "--zoom", "zeigt Fenster und Bild so viel größer, in Prozent (für den Beamer)",
        "shows the window and its picture this much larger, in percent (for a projector)" },
    { "--speed", "das Tempo in Prozent: unter 100 eine Zeitlupe (F2 schaltet um)",
        "the pace in percent: below 100 a slow motion (F2 switches)" },
    { "--tools LIST",
        "schaltet Werkzeuge ein, durch Kommas getrennt: areas (Flächen messen, F3), keep "
        "(Flächenpaar stehen lassen, F4), landmarks (Perihel, Aphel und Halbachsen, F6), table "
        "(Tabelle zum 3. Gesetz, F7), arrows (Geschwindigkeitspfeil, F8)",
        "turns tools on, separated by commas: areas (the sectors measured), keep (the last pair "
        "kept), landmarks (perihelion, aphelion and semi-axes), table (the third law's table), "
        "arrows (the velocity)" },
    { "--planet NAME",
        "zeigt die Bahn eines echten Himmelskörpers mit Exzentr. 1: mercury, venus, earth, mars, "
        "jupiter, halley",
        "shows a real body's orbit with Exzentr. 1: mercury, venus, earth, mars, jupiter, "
        "halley" },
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

// The help's words for the option's use, "--eccentricity 0..98".
QString Usage(const HelpLine& line) {
    const QString usage = QString::fromUtf8(line.usage);
    const ValuedOption* valued = ValuedNamed(usage.mid(2));
    if (valued == nullptr)
        return usage;
    if (valued->range.high - valued->range.low < 3) {
        QStringList values;
        for (int value = valued->range.low; value <= valued->range.high; ++value)
            values << QString::number(value);
        return usage + u' ' + values.join(u'|');
    }
    return QStringLiteral("%1 %2..%3").arg(usage).arg(valued->range.low).arg(valued->range.high);
}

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
        const QString usage = QStringLiteral("  ") + Usage(line);
        help += usage.leftJustified(kUsageColumn - 1) + u' '
            + Wrapped(QString::fromUtf8(line.german), kColumns - 1, kUsageColumn, kUsageColumn)
            + u'\n' + QString(kUsageColumn, u' ')
            + Wrapped(QString::fromUtf8(line.english), kColumns - 1, kUsageColumn, kUsageColumn)
            + u'\n';
    }
    return help + u'\n' + QString::fromUtf8(kExample) + u'\n';
}

// The same as a box shows it: paragraphs the box wraps itself, and the options as a table whose
// first column is set in a fixed-width font, its German and English words side by side, so
// that the box fits a classroom laptop's screen (1366 × 768, pixels at 96 dots per inch) in
// height as well.
QString RichHelp() {
    const auto escaped = [](const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); };
    QString help = QStringLiteral("<p>%1</p><p>%2</p><p>%3</p><table cellspacing=\"4\">")
                       .arg(escaped(kUsage), escaped(kAboutGerman), escaped(kAboutEnglish));
    for (const HelpLine& line : kHelpLines)
        help += QStringLiteral("<tr><td style=\"font-family: monospace; white-space: pre\">%1</td>"
                               "<td>%2</td><td>%3</td></tr>")
                    .arg(Usage(line).toHtmlEscaped(), escaped(line.german), escaped(line.english));
    // The example is one command: it breaks at no hyphen.
    return help
        + QStringLiteral("</table><p style=\"white-space: pre\">%1</p>").arg(escaped(kExample));
}

// What the arguments ask for: options for the window, or the help or the version instead.
struct Asked {
    StartOptions options;
    bool help = false;
    bool version = false;
};

// An option without a value: its name and the switch it sets.
struct Flag {
    const char* name;
    bool& (*of)(Asked&);
};

constexpr std::array<Flag, 6> kFlags { {
    { "run", [](Asked& a) -> bool& { return a.options.run; } },
    { "fullscreen", [](Asked& a) -> bool& { return a.options.fullscreen; } },
    { "sound", [](Asked& a) -> bool& { return a.options.sound; } },
    { "no-sound", [](Asked& a) -> bool& { return a.options.noSound; } },
    { "help", [](Asked& a) -> bool& { return a.help; } },
    { "version", [](Asked& a) -> bool& { return a.version; } },
} };

const Flag* FlagNamed(const QString& name) {
    const auto flag = std::find_if(
        kFlags.begin(), kFlags.end(), [&](const Flag& f) { return name == QLatin1String(f.name); });
    return flag == kFlags.end() ? nullptr : &*flag;
}

// An option whose value is words: the tools to turn on, or the body whose orbit to show.
enum class WordOption { Tools, Planet };

std::optional<WordOption> WordOptionNamed(const QString& name) {
    if (name == QLatin1String("tools"))
        return WordOption::Tools;
    if (name == QLatin1String("planet"))
        return WordOption::Planet;
    return std::nullopt;
}

// The words the option takes, as its refusal lists them.
QString AcceptedWords(WordOption option) {
    QStringList words;
    if (option == WordOption::Tools) {
        for (const ToolSwitch& tool : kToolSwitches)
            words << QString::fromUtf8(tool.word);
    } else {
        for (const RealOrbit& orbit : RealOrbits())
            words << QString::fromUtf8(
                orbit.word.data(), static_cast<qsizetype>(orbit.word.size()));
    }
    return words.join(QStringLiteral(", "));
}

enum class WordsRead { Set, Unknown, Twice };

// Sets the option from its value, in any case: unknown where it holds another word, twice where
// another value was given before.
WordsRead SetWords(WordOption option, const QString& value, StartOptions& options) {
    if (option == WordOption::Planet) {
        const RealOrbit* planet = RealOrbitNamed(value.trimmed().toLower().toStdString());
        if (planet == nullptr)
            return WordsRead::Unknown;
        if (options.planet != nullptr && options.planet != planet)
            return WordsRead::Twice;
        options.planet = planet;
        return WordsRead::Set;
    }
    ToolSet tools;
    for (const QString& word : value.toLower().split(u',', Qt::SkipEmptyParts)) {
        const auto tool = std::find_if(kToolSwitches.begin(), kToolSwitches.end(),
            [&](const ToolSwitch& t) { return word.trimmed() == QLatin1String(t.word); });
        if (tool == kToolSwitches.end())
            return WordsRead::Unknown;
        tools.*(tool->field) = true;
    }
    if (options.tools && *options.tools != tools)
        return WordsRead::Twice;
    options.tools = tools;
    return WordsRead::Set;
}

// The value as a number within the option's range; none where it is not one.
std::optional<int> InRange(const ValuedOption& option, const QString& value) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const int number = integer.match(value).hasMatch() ? value.toInt(&ok) : 0;
    if (!ok || number < option.range.low || number > option.range.high)
        return std::nullopt;
    return number;
}

StartRequest Answer(const Asked& asked, const QString& version) {
    if (asked.help)
        return StartInformation { TerminalHelp(), RichHelp() };
    if (asked.version)
        return StartInformation { QStringLiteral("kepler %1\n").arg(version),
            QStringLiteral("<p>Keplersche Gesetze %1</p>").arg(version.toHtmlEscaped()) };
    return asked.options;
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

// What the option takes, as the page's refusal says it.
QString AcceptsOnThePage(const ValuedOption& option) {
    if (option.range.high == kAnyScreen)
        return QStringLiteral("erlaubt ist die Nummer eines Bildschirms, ab 1");
    if (option.range.low == 1 && option.range.high == 3)
        return QStringLiteral("erlaubt sind 1, 2 oder 3");
    return QStringLiteral("erlaubt sind %1 bis %2").arg(option.range.low).arg(option.range.high);
}

QString Accepts(const ValuedOption& option, bool english) {
    if (option.range.high == kAnyScreen)
        return english ? QStringLiteral("the number of a screen, from 1")
                       : QStringLiteral("die Nummer eines Bildschirms, ab 1");
    if (option.range.low == 1 && option.range.high == 3)
        return english ? QStringLiteral("1, 2 or 3") : QStringLiteral("1, 2 oder 3");
    return english ? QStringLiteral("a whole number from %1 to %2")
                         .arg(option.range.low)
                         .arg(option.range.high)
                   : QStringLiteral("eine ganze Zahl von %1 bis %2")
                         .arg(option.range.low)
                         .arg(option.range.high);
}

bool Known(const QString& name) {
    return FlagNamed(name) != nullptr || ValuedNamed(name) != nullptr
        || WordOptionNamed(name).has_value();
}

// The planet sets Exzentr. 1, which --eccentricity sets too: which one holds is no guess to
// make for the teacher.
bool BothSetTheEccentricity(const StartOptions& options) {
    return options.planet != nullptr && options.eccentricity.has_value();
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
    Asked asked;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h")) {
            asked.help = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")))
            return NoOption(argument);
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        std::optional<QString> attached;
        if (equals >= 0)
            attached = argument.mid(equals + 1);

        if (const Flag* flag = FlagNamed(name)) {
            if (attached) {
                return Refuse(
                    QStringLiteral("%1: --%2 nimmt keinen Wert").arg(German(argument), name),
                    QStringLiteral("%1: --%2 takes no value").arg(English(argument), name));
            }
            flag->of(asked) = true;
            continue;
        }

        if (const std::optional<WordOption> words = WordOptionNamed(name)) {
            if (!attached && i + 1 >= arguments.size())
                return Refuse(QStringLiteral("%1 braucht einen Wert: %2")
                                  .arg(German(argument), AcceptedWords(*words)),
                    QStringLiteral("%1 needs a value: %2")
                        .arg(English(argument), AcceptedWords(*words)));
            const QString value = attached ? *attached : arguments[++i];
            const QString given = attached ? argument : argument + u' ' + value;
            const WordsRead read = SetWords(*words, value, asked.options);
            if (read == WordsRead::Twice) {
                const QString option = QStringLiteral("--") + name;
                return Refuse(QStringLiteral("%1 zweimal, verschieden gesetzt").arg(German(option)),
                    QStringLiteral("%1 given twice, differently").arg(English(option)));
            }
            if (read == WordsRead::Unknown)
                return Refuse(
                    QStringLiteral("%1: erlaubt ist %2%3")
                        .arg(German(given),
                            *words == WordOption::Tools ? QStringLiteral("eine Liste aus ")
                                                        : QStringLiteral("einer von "),
                            AcceptedWords(*words)),
                    QStringLiteral("%1: must be %2%3")
                        .arg(English(given),
                            *words == WordOption::Tools ? QStringLiteral("a list of ")
                                                        : QStringLiteral("one of "),
                            AcceptedWords(*words)));
            continue;
        }

        const ValuedOption* valued = ValuedNamed(name);
        if (valued == nullptr)
            return NoOption(argument);
        if (!attached && i + 1 >= arguments.size()) {
            return Refuse(QStringLiteral("%1 braucht einen Wert: %2")
                              .arg(German(argument), Accepts(*valued, false)),
                QStringLiteral("%1 needs a value: %2")
                    .arg(English(argument), Accepts(*valued, true)));
        }
        const QString value = attached ? *attached : arguments[++i];
        const QString given = attached ? argument : argument + u' ' + value;
        const std::optional<int> number = InRange(*valued, value);
        if (!number) {
            return Refuse(
                QStringLiteral("%1: erlaubt ist %2").arg(German(given), Accepts(*valued, false)),
                QStringLiteral("%1: must be %2").arg(English(given), Accepts(*valued, true)));
        }
        std::optional<int>& field = asked.options.*(valued->field);
        if (field && *field != *number) {
            const QString option = QStringLiteral("--") + name;
            return Refuse(QStringLiteral("%1 zweimal, mit %2 und %3")
                              .arg(German(option))
                              .arg(*field)
                              .arg(*number),
                QStringLiteral("%1 given twice, as %2 and %3")
                    .arg(English(option))
                    .arg(*field)
                    .arg(*number));
        }
        field = number;
    }
    if (BothSetTheEccentricity(asked.options))
        return Refuse(QStringLiteral("--planet und --eccentricity stellen beide Exzentr. 1 ein"),
            QStringLiteral("--planet and --eccentricity both set Exzentr. 1"));
    return Answer(asked, version);
}

PageAddressReading ReadPageAddress(const QString& query, const QString& version) {
    Asked asked;
    PageAddressReading reading;
    const auto refuse = [&](const QString& line) {
        reading.request = StartRefusal { line };
        return reading;
    };
    const QString search = query.startsWith(u'?') ? query.mid(1) : query;
    for (const auto& [given, value] : QUrlQuery(search).queryItems(QUrl::FullyDecoded)) {
        const QString name = given.trimmed().toLower();
        const QString trimmed = value.trimmed();
        if (const Flag* flag = FlagNamed(name)) {
            static const QStringList yes { QString(), QStringLiteral("1"), QStringLiteral("true"),
                QStringLiteral("ja"), QStringLiteral("yes"), QStringLiteral("on") };
            static const QStringList no { QStringLiteral("0"), QStringLiteral("false"),
                QStringLiteral("nein"), QStringLiteral("no"), QStringLiteral("off") };
            if (yes.contains(trimmed.toLower()))
                flag->of(asked) = true;
            else if (no.contains(trimmed.toLower()))
                flag->of(asked) = false;
            else
                reading.ignored << given + u'=' + value;
            continue;
        }
        if (const std::optional<WordOption> words = WordOptionNamed(name)) {
            const WordsRead read = SetWords(*words, trimmed, asked.options);
            if (read == WordsRead::Twice)
                return refuse(
                    QStringLiteral("Die Adresse setzt %1 zweimal, verschieden.").arg(given));
            if (read == WordsRead::Unknown)
                return refuse(
                    QStringLiteral("Die Adresse setzt %1=%2: erlaubt %3 %4.")
                        .arg(given, value,
                            *words == WordOption::Tools ? QStringLiteral("ist eine Liste aus")
                                                        : QStringLiteral("ist einer von"),
                            AcceptedWords(*words)));
            continue;
        }
        const ValuedOption* valued = ValuedNamed(name);
        if (valued == nullptr) {
            reading.ignored << (value.isEmpty() ? given : given + u'=' + value);
            continue;
        }
        const QString accepts = AcceptsOnThePage(*valued);
        if (trimmed.isEmpty())
            return refuse(
                QStringLiteral("Die Adresse nennt %1 ohne Wert: %2.").arg(given, accepts));
        const std::optional<int> number = InRange(*valued, trimmed);
        if (!number)
            return refuse(
                QStringLiteral("Die Adresse setzt %1=%2: %3.").arg(given, value, accepts));
        std::optional<int>& field = asked.options.*(valued->field);
        if (field && *field != *number)
            return refuse(QStringLiteral("Die Adresse setzt %1 zweimal, auf %2 und auf %3.")
                              .arg(given)
                              .arg(*field)
                              .arg(*number));
        field = number;
    }
    if (BothSetTheEccentricity(asked.options))
        return refuse(QStringLiteral(
            "Die Adresse setzt planet und eccentricity: beide stellen Exzentr. 1 ein."));
    reading.request = Answer(asked, version);
    return reading;
}
