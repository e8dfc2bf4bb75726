#include "ui/frame_description.h"

#include "orbit/orbit_fit.h"
#include "orbit/rounding.h"
#include "render/sectors.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

bool Recorded(std::int32_t count, std::int64_t start, std::int64_t now, std::int64_t duration) {
    return count > 0 && now - start >= duration;
}

std::string SectorWords(
    std::int32_t count, std::int64_t start, std::int64_t now, std::int64_t duration) {
    if (count <= 0)
        return "leer";
    return Recorded(count, start, now, duration) ? "aufgezeichnet" : "wird aufgezeichnet";
}

// A share in per cent with one decimal, as German writes it: "4,2 %".
std::string Percent(double share) {
    const long tenths = std::lround(share * 1000);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
}

// Each sector's area as a share of the ellipse's, once both are recorded.
std::string AreaWords(const FrameInputs& inputs, const SectorState& s, bool first) {
    const bool both = Recorded(s.Sector1Count, s.Sector1Start, s.Sector1Now, s.SectorDuration)
        && Recorded(s.Sector2Count, s.Sector2Start, s.Sector2Now, s.SectorDuration);
    if (!both)
        return "";
    const OrbitGeometry orbit = FitOrbits(inputs.width, inputs.height, inputs.p1, inputs.p2);
    const double ellipse = std::numbers::pi * orbit.a1 * orbit.b1;
    if (!(ellipse > 0))
        return "";
    const TPoint sun { Round(orbit.SunX()), orbit.cy };
    const double area = first ? SectorArea(s.Sector1Points, s.Sector1Count, sun)
                              : SectorArea(s.Sector2Points, s.Sector2Count, sun);
    return ", " + Percent(area / ellipse) + " der Ellipse";
}

const char* ViewName(View view) {
    switch (view) {
    case View::FirstLaw:
        return "1. Gesetz";
    case View::SecondLaw:
        return "2. Gesetz";
    case View::ThirdLaw:
        return "3. Gesetz";
    }
    return "";
}

} // namespace

std::string DescribeFrame(const FrameInputs& inputs, const SectorState& sectors) {
    std::string text = std::string(ViewName(inputs.view)) + ": Ellipsenbahn mit der Exzentrizität "
        + std::to_string(inputs.p1) + " %, die Sonne in einem Brennpunkt, der Planet bei "
        + std::to_string(inputs.angle) + "°.";
    switch (inputs.view) {
    case View::FirstLaw:
        break;
    case View::SecondLaw:
        text += " In gleichen Zeiten überstrichene Flächen: die gelbe "
            + SectorWords(sectors.Sector1Count, sectors.Sector1Start, sectors.Sector1Now,
                sectors.SectorDuration)
            + AreaWords(inputs, sectors, true) + ", die grüne "
            + SectorWords(sectors.Sector2Count, sectors.Sector2Start, sectors.Sector2Now,
                sectors.SectorDuration)
            + AreaWords(inputs, sectors, false) + ".";
        break;
    case View::ThirdLaw:
        text += " Eine zweite Bahn mit der Exzentrizität " + std::to_string(inputs.p2)
            + " %, deren Planet doppelt so schnell umläuft.";
        break;
    }
    return text;
}
