#include "orbit/motion.h"

#include <cmath>
#include <numbers>

double ExactEccentricAnomaly(double M, double e) {
    // Newton's method from Danby's start, M + 0.85·e·sign(sin M), which converges for every
    // e < 1, on M reduced to (−π, π] where that start is meant to be used.
    const double reduced = std::remainder(M, 2 * std::numbers::pi);
    double E = reduced + 0.85 * e * (std::sin(reduced) < 0 ? -1 : 1);
    for (int step = 0; step < 50; ++step) {
        const double change = (E - e * std::sin(E) - reduced) / (1 - e * std::cos(E));
        E -= change;
        if (std::abs(change) < 1e-14)
            break;
    }
    return E + (M - reduced);
}

std::optional<PlanetMotion> MotionAt(double meanAnomalyDegrees, double e) {
    if (!(e >= 0 && e < 1) || !std::isfinite(meanAnomalyDegrees))
        return std::nullopt;
    const double E = ExactEccentricAnomaly(meanAnomalyDegrees * std::numbers::pi / 180, e);
    const double cosE = std::cos(E);
    const double distance = 1 - e * cosE; // in semi-major axes
    // v² ∝ 2/r − 1/a, with a = 1: (1 + e·cos E)/(1 − e·cos E); at the aphelion (1 − e)/(1 + e).
    const double speed = std::sqrt((1 + e * cosE) / distance);
    const double slowest = std::sqrt((1 - e) / (1 + e));
    return PlanetMotion { distance / (1 + e), speed / slowest, (1 - cosE) / 2 };
}
