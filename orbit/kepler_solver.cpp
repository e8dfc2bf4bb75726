#include "orbit/kepler_solver.h"

#include <cmath>

namespace {
constexpr long double kTolerance = 0.007L; // radians
}

KeplerSolution SolveKeplerCounted(double M, double e) {
    double previous = 0;
    double current = M;
    int iterations = 0;
    while (std::fabs(static_cast<long double>(previous) - current) > kTolerance
        && iterations < kMaxKeplerIterations) {
        previous = current;
        // Each iterate is stored as a double; the step itself is carried in extended precision.
        current = static_cast<double>(
            M + static_cast<long double>(e) * std::sin(static_cast<long double>(current)));
        ++iterations;
    }
    return { current, iterations };
}

double SolveKepler(double M, double e) {
    return SolveKeplerCounted(M, e).E;
}
