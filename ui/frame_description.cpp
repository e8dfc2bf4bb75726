#include "ui/frame_description.h"

#include <string>

namespace {

std::string SectorWords(
    std::int32_t count, std::int64_t start, std::int64_t now, std::int64_t duration) {
    if (count <= 0)
        return "leer";
    return now - start < duration ? "wird aufgezeichnet" : "aufgezeichnet";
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
            + ", die grüne "
            + SectorWords(sectors.Sector2Count, sectors.Sector2Start, sectors.Sector2Now,
                sectors.SectorDuration)
            + ".";
        break;
    case View::ThirdLaw:
        text += " Eine zweite Bahn mit der Exzentrizität " + std::to_string(inputs.p2)
            + " %, deren Planet doppelt so schnell umläuft.";
        break;
    }
    return text;
}
