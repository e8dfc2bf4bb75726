#pragma once

#include <cstdint>

// The animation steps the mean anomaly one degree every 10 ms: the planet's own time.
inline constexpr std::int64_t kPlanetMsPerDegree = 10;

// The planet's own time at the angle (its mean anomaly, degrees), in ticks of a counter of the
// frequency: the time the animation takes to bring it there from 0°, however it got there.
std::int64_t PlanetTime(std::int64_t angle, std::int64_t frequency);
