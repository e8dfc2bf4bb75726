#include "orbit/orbit_fit.h"

#include "orbit/failure.h"

#include <cmath>

namespace {

// The square root as the floating-point unit sees it: a negative argument is invalid.
double CheckedSqrt(long double argument) {
    if (argument < 0)
        throw Failure(kInvalidOperation);
    return static_cast<double>(std::sqrt(argument));
}

long double CheckedDivide(long double dividend, long double divisor) {
    if (divisor == 0)
        throw Failure(dividend == 0 ? kInvalidOperation : kDivisionByZero);
    return dividend / divisor;
}

double Eccentricity(std::int32_t percent) {
    return static_cast<double>(percent / 100.0L);
}

} // namespace

OrbitGeometry FitOrbits(std::int32_t W, std::int32_t H, std::int32_t p1, std::int32_t p2) {
    OrbitGeometry g;
    g.e1 = Eccentricity(p1);

    g.a1 = static_cast<double>((W - kHorizontalMargin) / 2);
    g.c1 = static_cast<double>(static_cast<long double>(g.a1) * g.e1);
    g.b1 = CheckedSqrt(
        static_cast<long double>(g.a1) * g.a1 - static_cast<long double>(g.c1) * g.c1);

    const long double heightLimit = (H - kVerticalMargin) / 2;
    if (heightLimit < g.b1) {
        g.b1 = static_cast<double>(heightLimit);
        const long double e1 = g.e1;
        g.a1 = CheckedSqrt(CheckedDivide(static_cast<long double>(g.b1) * g.b1, 1 - e1 * e1));
        g.c1 = static_cast<double>(e1 * g.a1);
    }

    g.e2 = Eccentricity(p2);
    g.a2 = static_cast<double>(kAxisRatio * g.a1);
    g.c2 = static_cast<double>(static_cast<long double>(g.a2) * g.e2);
    g.b2 = CheckedSqrt(
        static_cast<long double>(g.a2) * g.a2 - static_cast<long double>(g.c2) * g.c2);

    g.cx = W / 2;
    g.cy = H / 2;
    return g;
}
