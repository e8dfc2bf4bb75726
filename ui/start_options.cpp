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

constexpr std::array<ValuedOption, 4> kValued { {
    { "view", 1, 3, &StartOptions::view },
    { "eccentricity", 0, 98, &StartOptions::eccentricity },
    { "angle", 0, 360, &StartOptions::angle },
    { "companion", 0, 98, &StartOptions::companion },
} };

StartRefusal Refuse(const QString& german, const QString& english) {
    return { QStringLiteral("kepler: %1 / %2").arg(german, english) };
}

QString Accepts(const ValuedOption& option, bool english) {
    if (option.low == 1 && option.high == 3)
        return english ? QStringLiteral("1, 2 or 3") : QStringLiteral("1, 2 oder 3");
    return english
        ? QStringLiteral("a whole number from %1 to %2").arg(option.low).arg(option.high)
        : QStringLiteral("eine ganze Zahl von %1 bis %2").arg(option.low).arg(option.high);
}

} // namespace

QString StartOptionsHelp() {
    return QString::fromUtf8(
        "Aufruf / Usage: kepler [Optionen / options]\n"
        "\n"
        "Keplersche Gesetze zeigt die drei Keplerschen Gesetze an einem Planeten auf seiner\n"
        "Ellipsenbahn. Die Optionen stellen ein, womit das Fenster öffnet, als hätte man es\n"
        "von Hand eingestellt.\n"
        "Keplersche Gesetze shows Kepler's three laws on a planet on its elliptical orbit. The\n"
        "options set what the window opens with, as if set by hand.\n"
        "\n"
        "  --view 1|2|3            Ansicht / view: 1.Gesetz, 2.Gesetz, 3.Gesetz\n"
        "  --eccentricity 0..98    Exzentr. 1, in Prozent / percent\n"
        "  --angle 0..360          Winkel in ° / angle in degrees\n"
        "  --companion 0..98       Exzentr. 2, in Prozent / percent\n"
        "  --run                   startet die Simulation / starts the animation\n"
        "  --fullscreen            öffnet im ganzen Bildschirm (F11, Esc) / opens full screen\n"
        "  --help                  zeigt diese Hilfe / shows this help\n"
        "  --version               zeigt die Version / shows the version\n"
        "\n"
        "Beispiel / example: kepler --view 2 --eccentricity 80 --run --fullscreen\n");
}

StartRequest ReadStartOptions(const QStringList& arguments, const QString& version) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    StartOptions options;
    bool help = false, showVersion = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QLatin1String("--"))) {
            return Refuse(
                QStringLiteral("„%1“ ist keine Option (kepler --help zeigt sie)").arg(argument),
                QStringLiteral("\"%1\" is not an option (kepler --help shows them)").arg(argument));
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        std::optional<QString> attached;
        if (equals >= 0)
            attached = argument.mid(equals + 1);

        bool* flag = name == QLatin1String("run") ? &options.run
            : name == QLatin1String("fullscreen") ? &options.fullscreen
            : name == QLatin1String("help")       ? &help
            : name == QLatin1String("version")    ? &showVersion
                                                  : nullptr;
        if (flag != nullptr) {
            if (attached) {
                return Refuse(QStringLiteral("--%1 nimmt keinen Wert („%2“)").arg(name, *attached),
                    QStringLiteral("--%1 takes no value (\"%2\")").arg(name, *attached));
            }
            *flag = true;
            continue;
        }

        const auto valued = std::find_if(kValued.begin(), kValued.end(),
            [&](const ValuedOption& o) { return name == QLatin1String(o.name); });
        if (valued == kValued.end()) {
            return Refuse(
                QStringLiteral("%1 ist keine Option (kepler --help zeigt sie)").arg(argument),
                QStringLiteral("%1 is not an option (kepler --help shows them)").arg(argument));
        }
        if (!attached && i + 1 >= arguments.size()) {
            return Refuse(
                QStringLiteral("--%1 braucht einen Wert: %2").arg(name, Accepts(*valued, false)),
                QStringLiteral("--%1 needs a value: %2").arg(name, Accepts(*valued, true)));
        }
        const QString value = attached ? *attached : arguments[++i];
        bool ok = false;
        const int number = integer.match(value).hasMatch() ? value.toInt(&ok) : 0;
        if (!ok || number < valued->low || number > valued->high) {
            return Refuse(QStringLiteral("--%1 „%2“: erlaubt ist %3")
                              .arg(name, value, Accepts(*valued, false)),
                QStringLiteral("--%1 \"%2\": allowed is %3")
                    .arg(name, value, Accepts(*valued, true)));
        }
        std::optional<int>& field = options.*(valued->field);
        if (field && *field != number) {
            return Refuse(
                QStringLiteral("--%1 zweimal, mit %2 und %3").arg(name).arg(*field).arg(number),
                QStringLiteral("--%1 given twice, as %2 and %3").arg(name).arg(*field).arg(number));
        }
        field = number;
    }
    if (help)
        return StartInformation { StartOptionsHelp() };
    if (showVersion)
        return StartInformation { QStringLiteral("kepler %1\n").arg(version) };
    return options;
}
