#pragma once

#include <span>
#include <string_view>

// A body of the solar system whose orbit a teacher may show: its published elements (rounded as
// the astronomical almanacs give them) and its names.
struct RealOrbit {
    std::string_view word; // as a start's options name it: "mars"
    std::string_view name; // as the picture and the menu name it, UTF-8: "Mars"
    double e; // eccentricity
    double axisAu; // semi-major axis, astronomical units
    double periodYears; // sidereal period, years

    // The eccentricity in whole percent, as a spin edit of whole numbers holds it.
    int Percent() const;
};

// Mercury, Venus, Earth, Mars, Jupiter and Halley's comet, from the Sun outwards.
std::span<const RealOrbit> RealOrbits();

// The body an option names; null for any other word.
const RealOrbit* RealOrbitNamed(std::string_view word);
