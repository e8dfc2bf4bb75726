#include "orbit/real_orbits.h"

#include <array>
#include <cmath>

namespace {

// Elements of the epoch J2000; Halley's from its 1986 apparition.
constexpr std::array<RealOrbit, 6> kOrbits { {
    { "mercury", "Merkur", 0.2056, 0.387, 0.241 },
    { "venus", "Venus", 0.0068, 0.723, 0.615 },
    { "earth", "Erde", 0.0167, 1.000, 1.000 },
    { "mars", "Mars", 0.0934, 1.524, 1.881 },
    { "jupiter", "Jupiter", 0.0489, 5.203, 11.86 },
    { "halley", "Halleyscher Komet", 0.967, 17.83, 75.3 },
} };

} // namespace

int RealOrbit::Percent() const {
    return static_cast<int>(std::lround(e * 100));
}

std::span<const RealOrbit> RealOrbits() {
    return kOrbits;
}

const RealOrbit* RealOrbitNamed(std::string_view word) {
    for (const RealOrbit& orbit : kOrbits)
        if (orbit.word == word)
            return &orbit;
    return nullptr;
}
