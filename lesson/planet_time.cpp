#include "lesson/planet_time.h"

#include <algorithm>
#include <cmath>

int StepIntervalMs(int speed) {
    return static_cast<int>(
        std::lround(static_cast<double>(kPlanetMsPerDegree) * 100 / std::max(1, speed)));
}

std::int64_t PlanetTime(std::int64_t angle, std::int64_t frequency) {
    // In milliseconds times ticks per millisecond, the whole ticks and the rest apart, so that
    // no angle typed overflows it at a counter of a nanosecond's ticks.
    const std::int64_t ms = angle * kPlanetMsPerDegree;
    return ms * (frequency / 1000) + ms * (frequency % 1000) / 1000;
}
