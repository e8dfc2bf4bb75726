#include "orbit/planet_position.h"

#include "orbit/kepler_solver.h"
#include "orbit/rounding.h"

#include <cmath>
#include <numbers>

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kCompanionPhase = kCompanionLeadDegrees * kPi / 180; // radians

long double Radians(std::int64_t degrees) {
    return degrees * kPi / 180;
}

} // namespace

TPoint MainPlanetPosition(std::int32_t angle, const OrbitGeometry& orbit) {
    const long double E1 = SolveKepler(static_cast<double>(Radians(angle)), orbit.e1);
    return { Round(orbit.cx - orbit.a1 * std::cos(E1)), Round(orbit.cy - orbit.b1 * std::sin(E1)) };
}

TPoint CompanionPlanetPosition(std::int32_t angle, const OrbitGeometry& orbit) {
    // Doubled on the integer angle, in 64 bits so that no typed angle can overflow.
    const double M2 = static_cast<double>(Radians(kCompanionRate * angle) + kCompanionPhase);
    const long double E2 = SolveKepler(M2, orbit.e2);
    const long double centreX = orbit.SunX() + orbit.c2;
    return { Round(centreX - orbit.a2 * std::cos(E2)), Round(orbit.cy - orbit.b2 * std::sin(E2)) };
}

PlanetVelocity MainPlanetVelocity(std::int32_t angle, const OrbitGeometry& orbit) {
    const double E1 = SolveKepler(static_cast<double>(Radians(angle)), orbit.e1);
    const double rate = 1 / (1 - orbit.e1 * std::cos(E1)); // dE/dM
    return { orbit.a1 * std::sin(E1) * rate, -orbit.b1 * std::cos(E1) * rate };
}
