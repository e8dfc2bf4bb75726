#include "orbit/motion.h"

#include "orbit/kepler_solver.h"

#include <cmath>
#include <numbers>

std::optional<PlanetMotion> MotionAt(double meanAnomalyDegrees, double e) {
    if (!(e >= 0 && e < 1) || !std::isfinite(meanAnomalyDegrees))
        return std::nullopt;
    const double E = SolveKepler(meanAnomalyDegrees * std::numbers::pi / 180, e);
    const double cosE = std::cos(E);
    // From the Sun at (−e, 0) to (−cos E, √(1 − e²)·sin E) in semi-major axes, y up.
    double direction
        = std::atan2(std::sqrt(1 - e * e) * std::sin(E), e - cosE) * 180 / std::numbers::pi;
    if (direction < 0)
        direction += 360;
    const double distance = 1 - e * cosE; // in semi-major axes
    // v² ∝ 2/r − 1/a, with a = 1: (1 + e·cos E)/(1 − e·cos E); at the aphelion (1 − e)/(1 + e).
    const double speed = std::sqrt((1 + e * cosE) / distance);
    const double slowest = std::sqrt((1 - e) / (1 + e));
    return PlanetMotion { distance / (1 + e), speed / slowest, (1 - cosE) / 2, direction };
}
