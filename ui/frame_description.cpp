#include "ui/frame_description.h"

#include "orbit/motion.h"
#include "orbit/orbit_fit.h"
#include "orbit/planet_position.h"
#include "orbit/rounding.h"
#include "render/sectors.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

bool Recorded(const Sector& sector, std::int64_t duration) {
    return sector.Count > 0 && sector.Now - sector.Start >= duration;
}

std::string SectorWords(const Sector& sector, std::int64_t duration) {
    if (sector.Count <= 0)
        return "leer";
    return Recorded(sector, duration) ? "aufgezeichnet" : "wird aufgezeichnet";
}

// A share in per cent with one decimal, as German writes it: "4,2 %".
std::string Percent(double share) {
    const long tenths = std::lround(share * 1000);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
}

// How the planet moves at the angle: in the third of the way from the perihelion to the
// aphelion that it is in. Nothing where the eccentricity makes no ellipse.
std::string MotionWords(std::int32_t angle, std::int32_t percent) {
    if (percent == 0)
        return ": auf der Kreisbahn überall gleich weit von der Sonne und gleich schnell";
    const std::optional<PlanetMotion> motion = MotionAt(angle, percent / 100.0);
    if (!motion)
        return "";
    const char* where = motion->towardsAphelion < 1.0 / 3 ? "nahe der Sonne, schnell"
        : motion->towardsAphelion > 2.0 / 3               ? "fern der Sonne, langsam"
                                                          : "in mittlerem Abstand, mittelschnell";
    return std::string(": ") + where + " (Abstand "
        + std::to_string(std::lround(motion->distanceShare * 100))
        + " % des größten; 0° ist der sonnennächste Punkt)";
}

// The companion's mean anomaly runs twice as fast and starts an eighth of a turn ahead.
std::int64_t CompanionAngle(std::int32_t angle) {
    const std::int64_t turned
        = (kCompanionRate * std::int64_t { angle } + kCompanionLeadDegrees) % 360;
    return turned < 0 ? turned + 360 : turned;
}

} // namespace

std::optional<RecordedShares> SharesOfRecordedSectors(
    const FrameInputs& inputs, const SectorState& s) {
    if (!Recorded(s.Sector1, s.SectorDuration) || !Recorded(s.Sector2, s.SectorDuration))
        return std::nullopt;
    const OrbitGeometry orbit = FitOrbits(inputs.width, inputs.height, inputs.p1, inputs.p2);
    const double ellipse = std::numbers::pi * orbit.a1 * orbit.b1;
    if (!(ellipse > 0))
        return std::nullopt;
    const TPoint sun { Round(orbit.SunX()), orbit.cy };
    return RecordedShares { SectorArea(s.Sector1, sun) / ellipse,
        SectorArea(s.Sector2, sun) / ellipse };
}

std::string SharesWords(const RecordedShares& shares) {
    return "gelb " + Percent(shares.yellow) + ", grün " + Percent(shares.green) + " der Ellipse";
}

std::string DescribeFrame(const FrameInputs& inputs, const SectorState& sectors,
    const std::optional<RecordedShares>& lastShares) {
    std::string text = std::string(NamesOf(inputs.view).words)
        + ": Ellipsenbahn mit der Exzentrizität " + std::to_string(inputs.p1)
        + " %, die Sonne in einem Brennpunkt, der Planet bei " + std::to_string(inputs.angle) + "°"
        + MotionWords(inputs.angle, inputs.p1) + ".";
    switch (inputs.view) {
    case View::FirstLaw:
        break;
    case View::SecondLaw: {
        const std::optional<RecordedShares> shares = SharesOfRecordedSectors(inputs, sectors);
        const auto area = [&](double share) {
            return shares ? ", " + Percent(share) + " der Ellipse" : std::string();
        };
        text += " In gleichen Zeiten überstrichene Flächen: die gelbe "
            + SectorWords(sectors.Sector1, sectors.SectorDuration)
            + area(shares ? shares->yellow : 0) + ", die grüne "
            + SectorWords(sectors.Sector2, sectors.SectorDuration)
            + area(shares ? shares->green : 0) + ".";
        if (!shares && lastShares)
            text += " Zuletzt aufgezeichnet: " + SharesWords(*lastShares) + ".";
        break;
    }
    case View::ThirdLaw:
        text += " Eine zweite Bahn mit der Exzentrizität " + std::to_string(inputs.p2)
            + " %, deren Planet doppelt so schnell umläuft, bei "
            + std::to_string(CompanionAngle(inputs.angle)) + "°.";
        break;
    }
    return text;
}

std::string ChosenViewWords(const std::string& caption) {
    return caption + " gewählt; es erscheint mit dem nächsten Bild.";
}
