#include "lesson/step_moments.h"

#include "lesson/planet_time.h"
#include "lesson/sector_times.h"
#include "orbit/planet_position.h"

#include <initializer_list>

namespace {

// Degrees the animation steps in a sector's half second of the planet's time.
constexpr std::int64_t kSectorSteps = kSectorSpanMs / kPlanetMsPerDegree;
constexpr std::int64_t kTickSteps = 100 / kPlanetMsPerDegree;

std::int64_t Turns(std::int64_t degrees) {
    return degrees >= 0 ? degrees / 360 : (degrees - 359) / 360;
}

} // namespace

StepMoments MomentsOfStep(std::int64_t from, std::int64_t to, double e1) {
    StepMoments moments;
    if (to != from + 1)
        return moments;
    moments.tick = to % kTickSteps == 0;
    moments.outerRevolution = Turns(to) != Turns(from);
    moments.innerRevolutions = static_cast<int>(Turns(kCompanionRate * to + kCompanionLeadDegrees)
        - Turns(kCompanionRate * from + kCompanionLeadDegrees));
    const std::int64_t angle = to % 360;
    for (const std::int64_t start : { kFirstSectorStartAngle, SecondSectorStartAngle(e1) }) {
        moments.sectorStarted = moments.sectorStarted || angle == start;
        moments.sectorEnded = moments.sectorEnded || angle == (start + kSectorSteps) % 360;
    }
    return moments;
}
