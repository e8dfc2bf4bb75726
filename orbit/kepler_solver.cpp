#include "orbit/kepler_solver.h"

#include <cmath>
#include <numbers>

namespace {

constexpr long double kTolerance = 0.007L; // radians
constexpr int kMaxNewtonSteps = 100;

double FixedPointIterate(double M, double e) {
    double previous = 0;
    double current = M;
    for (int iterations = 0; std::fabs(static_cast<long double>(previous) - current) > kTolerance
         && iterations < kMaxKeplerIterations;
         ++iterations) {
        previous = current;
        // Each iterate is stored as a double; the step itself is carried in extended precision.
        current = static_cast<double>(
            M + static_cast<long double>(e) * std::sin(static_cast<long double>(current)));
    }
    return current;
}

// E − e·sin E − M rises with E for |e| ≤ 1, so its root is the one point where it changes
// sign, and it lies within |e| of M. Newton's steps that would leave the interval still
// known to hold it, or meet a flat spot (e = ±1 at the perihelion), halve the interval
// instead. Worked on M reduced to (−π, π], so that the interval's ends keep their precision.
double Root(double M, double e, double start) {
    const double turns = M - std::remainder(M, 2 * std::numbers::pi);
    const double reduced = M - turns;
    double low = reduced - std::fabs(e), high = reduced + std::fabs(e);
    double E = std::fmin(std::fmax(start - turns, low), high);
    for (int step = 0; step < kMaxNewtonSteps && low < high; ++step) {
        const double residual = E - e * std::sin(E) - reduced;
        if (residual == 0)
            break;
        (residual < 0 ? low : high) = E;
        const double slope = 1 - e * std::cos(E);
        double next = E - residual / slope;
        if (!(slope > 0 && next > low && next < high))
            next = low + (high - low) / 2;
        if (next == E)
            break;
        E = next;
    }
    return E + turns;
}

} // namespace

double SolveKepler(double M, double e) {
    const double iterate = FixedPointIterate(M, e);
    if (!(std::fabs(e) <= 1) || !std::isfinite(M))
        return iterate;
    return Root(M, e, iterate);
}
