#include "lesson/third_law.h"

#include "lesson/planet_time.h"
#include "orbit/orbit_fit.h"
#include "orbit/planet_position.h"

ThirdLawFigures ThirdLaw() {
    constexpr double kOuterSeconds = 360.0 * kPlanetMsPerDegree / 1000;
    constexpr double kInnerPeriod = 1.0 / kCompanionRate;
    return { { 1, 1, kOuterSeconds },
        { static_cast<double>(kAxisRatio), kInnerPeriod, kOuterSeconds * kInnerPeriod } };
}
