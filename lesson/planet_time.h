#pragma once

#include <cstdint>

// The animation steps the mean anomaly one degree every 10 ms: the planet's own time.
inline constexpr std::int64_t kPlanetMsPerDegree = 10;

// The milliseconds between the animation's steps of one degree at `speed` percent of the
// planet's own pace: 10 at 100 %, 40 at 25 % (a slow motion). Its time runs at that pace, as
// the angle does: what follows the angle (the sectors, the sound, the counts) follows it.
int StepIntervalMs(int speed);

// The planet's own time at the angle (its mean anomaly, degrees), in ticks of a counter of the
// frequency: the time the animation takes to bring it there from 0°, however it got there.
std::int64_t PlanetTime(std::int64_t angle, std::int64_t frequency);
