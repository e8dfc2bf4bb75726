#include "ui/frame_description.h"

#include "lesson/decimal_comma.h"
#include "lesson/planet_time.h"
#include "lesson/third_law.h"
#include "orbit/motion.h"
#include "orbit/orbit_fit.h"
#include "orbit/planet_position.h"
#include "orbit/rounding.h"
#include "render/sectors.h"
#include "render/tools.h"
#include "ui/tool_switches.h"

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

namespace {

std::string SectorWords(const Sector& sector, std::int64_t duration) {
    if (sector.Count <= 0)
        return "leer";
    return SectorComplete(sector, duration) ? "aufgezeichnet" : "wird aufgezeichnet";
}

// The direction from the Sun in the eight words a pupil follows round the picture.
const char* DirectionWords(double degrees) {
    static const char* const kWords[] = { "rechts", "rechts oben", "oben", "links oben", "links",
        "links unten", "unten", "rechts unten" };
    return kWords[static_cast<int>(std::lround(degrees / 45)) % 8];
}

// Near or far, fast or slow: by the third of the way from the perihelion to the aphelion the
// planet is in.
const char* PaceWords(const PlanetMotion& motion) {
    if (motion.towardsAphelion < 1.0 / 3)
        return "nah, schnell";
    return motion.towardsAphelion > 2.0 / 3 ? "fern, langsam" : "mittlerer Abstand";
}

std::optional<PlanetMotion> MotionOf(std::int32_t angle, std::int32_t percent) {
    return MotionAt(angle, percent / 100.0);
}

// "Planet bei 60°: rechts oben, mittlerer Abstand."
std::string PlaceWords(std::int32_t angle, std::int32_t percent) {
    std::string text = "Planet bei " + std::to_string(angle) + "°";
    if (const std::optional<PlanetMotion> motion = MotionOf(angle, percent)) {
        text += std::string(": ") + DirectionWords(motion->directionDegrees) + ", "
            + (percent == 0 ? "Kreisbahn, überall gleich schnell" : PaceWords(*motion));
    }
    return text + ".";
}

// The companion's mean anomaly runs twice as fast and starts an eighth of a turn ahead.
std::int64_t CompanionAngle(std::int32_t angle) {
    const std::int64_t turned
        = (kCompanionRate * std::int64_t { angle } + kCompanionLeadDegrees) % 360;
    return turned < 0 ? turned + 360 : turned;
}

// "13,3 %, grün 13,3 %", after the yellow one's name.
std::string ShortShares(const RecordedShares& shares) {
    return PercentOf(shares.yellow) + ", grün " + PercentOf(shares.green);
}

// The view's own figure, after the planet's place.
std::string BriefFigure(const FrameInputs& inputs, const std::optional<RecordedShares>& shares,
    const std::optional<RecordedShares>& lastShares, const SectorState& sectors) {
    switch (inputs.view) {
    case View::FirstLaw:
        return " Exzentrizität " + std::to_string(inputs.p1) + " %.";
    case View::SecondLaw:
        if (shares)
            return " Gelb " + ShortShares(*shares) + ".";
        if (lastShares)
            return " Zuletzt gelb " + ShortShares(*lastShares) + ".";
        return " Gelb " + SectorWords(sectors.Sector1, sectors.SectorDuration) + ", grün "
            + SectorWords(sectors.Sector2, sectors.SectorDuration) + ".";
    case View::ThirdLaw:
        return " Innen bei " + std::to_string(CompanionAngle(inputs.angle)) + "°.";
    }
    return "";
}

// Where a recorded sector lies and how it is shaped, beside the other one.
std::string SectorShape(double distance, double other) {
    // Within a quarter of each other, neither is told as nearer.
    if (distance * 1.25 < other)
        return "nahe der Sonne, kurz und breit";
    if (other * 1.25 < distance)
        return "fern, lang und schmal";
    return "gleich weit von der Sonne";
}

double MeanDistance(const Sector& sector, const TPoint& sun) {
    double sum = 0;
    for (std::int32_t i = 0; i < sector.Count; ++i)
        sum += std::hypot(sector.Points[i].x - sun.x, sector.Points[i].y - sun.y);
    return sector.Count > 0 ? sum / sector.Count : 0;
}

// What the teacher's tools that are on show, with the picture's figures: empty with none on.
std::string ToolWords(const FrameInputs& inputs, const SectorState& sectors) {
    const ToolInputs& tools = inputs.tools;
    if (tools.on == ToolSet {} && tools.realOrbit == nullptr)
        return "";
    std::string words;
    // Appended piece by piece: MinGW's GCC 12 warns of an overlap that cannot be in
    // " " + OrbitWords(…).
    if (tools.realOrbit != nullptr) {
        words += " ";
        words += OrbitWords(tools.realOrbit).toStdString() + ", im Bild "
            + std::to_string(inputs.p1) + " %.";
    }
    const OrbitGeometry orbit = FitOrbits(inputs.width, inputs.height, inputs.p1, inputs.p2);
    const TPoint sun { Round(orbit.SunX()), orbit.cy };
    if (tools.on.areas && inputs.view == View::SecondLaw) {
        std::string labels;
        for (const auto& [name, recorded, kept] :
            { std::tuple { "gelb", &sectors.Sector1, &sectors.Kept1 },
                std::tuple { "grün", &sectors.Sector2, &sectors.Kept2 } }) {
            const Sector& sector = MeasuredSector(*recorded, *kept, sectors);
            if (sector.Count <= 0)
                continue;
            const AreaLabel label = LabelOf(sector, sun, orbit, sectors);
            labels += (labels.empty() ? " Flächen beschriftet: " : ", ") + std::string(name) + " "
                + PercentOf(label.share) + " in " + DecimalComma(label.seconds, 1) + " s";
        }
        words += labels.empty() ? "" : labels + ".";
    }
    if (tools.on.landmarks)
        words += " Markiert: Perihel links, Aphel rechts, der zweite Brennpunkt rechts der Mitte, "
                 "die Halbachsen a und b; e = "
            + DecimalComma(orbit.e1, 2) + ".";
    if (tools.on.arrows && inputs.p1 > 0) {
        if (const std::optional<PlanetMotion> motion = MotionOf(inputs.angle, inputs.p1))
            words += " Geschwindigkeitspfeil: " + DecimalComma(motion->speedRatio, 1)
                + "-mal so schnell wie im Aphel.";
    }
    if (tools.on.table && inputs.view == View::ThirdLaw) {
        const ThirdLawFigures law = ThirdLaw();
        words += " Umläufe außen " + std::to_string(tools.revolutions.outer) + ", innen "
            + std::to_string(tools.revolutions.inner) + "; T Quadrat durch a hoch 3: außen "
            + DecimalComma(law.outer.Ratio(), 2) + ", innen " + DecimalComma(law.inner.Ratio(), 2)
            + ".";
    }
    return words;
}

} // namespace

std::optional<RecordedShares> SharesOfRecordedSectors(
    const FrameInputs& inputs, const SectorState& s) {
    if (!SectorComplete(s.Sector1, s.SectorDuration)
        || !SectorComplete(s.Sector2, s.SectorDuration))
        return std::nullopt;
    const OrbitGeometry orbit = FitOrbits(inputs.width, inputs.height, inputs.p1, inputs.p2);
    if (!(orbit.a1 * orbit.b1 > 0))
        return std::nullopt;
    const TPoint sun { Round(orbit.SunX()), orbit.cy };
    return RecordedShares { SectorShare(s.Sector1, sun, orbit), SectorShare(s.Sector2, sun, orbit),
        MeanDistance(s.Sector1, sun), MeanDistance(s.Sector2, sun) };
}

std::string SharesWords(const RecordedShares& shares) {
    const std::string yellow = PercentOf(shares.yellow), green = PercentOf(shares.green);
    return "gelb " + SectorShape(shares.yellowDistance, shares.greenDistance) + "; grün "
        + SectorShape(shares.greenDistance, shares.yellowDistance) + ": "
        + (yellow == green ? "beide " + yellow : "gelb " + yellow + ", grün " + green)
        + " der Ellipse";
}

FrameWords DescribeFrame(const FrameInputs& inputs, const SectorState& sectors,
    const std::optional<RecordedShares>& shares, const std::optional<RecordedShares>& lastShares) {
    FrameWords words;
    words.brief
        = PlaceWords(inputs.angle, inputs.p1) + BriefFigure(inputs, shares, lastShares, sectors);

    std::string& whole = words.whole;
    whole = std::string(NamesOf(inputs.view).words) + ". " + words.brief
        + " Eine Ellipsenbahn mit der Exzentrizität " + std::to_string(inputs.p1)
        + " %, die Sonne in einem Brennpunkt; 0° ist der sonnennächste Punkt, 180° der "
          "sonnenfernste.";
    if (const std::optional<PlanetMotion> motion = MotionOf(inputs.angle, inputs.p1))
        whole += " Abstand " + std::to_string(std::lround(motion->distanceShare * 100))
            + " % des größten.";
    switch (inputs.view) {
    case View::FirstLaw:
        break;
    case View::SecondLaw: {
        const auto area = [&](double share) {
            return shares ? ", " + PercentOf(share) + " der Ellipse" : std::string();
        };
        whole += " In gleichen Zeiten überstrichene Flächen: die gelbe "
            + SectorWords(sectors.Sector1, sectors.SectorDuration)
            + area(shares ? shares->yellow : 0) + ", die grüne "
            + SectorWords(sectors.Sector2, sectors.SectorDuration)
            + area(shares ? shares->green : 0) + ".";
        // Appended piece by piece: MinGW's GCC 12 warns of an overlap that cannot be in
        // " " + SharesWords(…).
        whole += shares ? " " : lastShares ? " Zuletzt aufgezeichnet: " : "";
        if (shares || lastShares)
            whole += SharesWords(shares ? *shares : *lastShares) + ".";
        break;
    }
    case View::ThirdLaw:
        whole += " Eine zweite Bahn innen mit der Exzentrizität " + std::to_string(inputs.p2)
            + " %, deren Planet doppelt so schnell umläuft. " + ThirdLawWords();
        break;
    }
    whole += ToolWords(inputs, sectors);
    return words;
}

std::string StepWords(std::int32_t angle, std::int32_t percent) {
    const std::optional<PlanetMotion> motion = MotionOf(angle, percent);
    if (!motion)
        return "";
    return percent == 0 ? "Kreisbahn, überall gleich schnell" : PaceWords(*motion);
}

std::string ThirdLawWords() {
    const ThirdLawFigures law = ThirdLaw();
    return "Große Halbachsen außen 1, innen " + DecimalComma(law.inner.axis, 2) + "; Umlaufzeiten "
        + DecimalComma(law.outer.seconds, 1) + " s und " + DecimalComma(law.inner.seconds, 1)
        + " s.";
}

std::string ChosenViewWords(const std::string& name) {
    return name + " gewählt; es erscheint mit dem nächsten Bild.";
}
