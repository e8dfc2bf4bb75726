#pragma once

#include <cstdint>

// What one step of the animation passes that a pupil who cannot see the picture is told of or
// hears: the planet's time, its revolutions and the companion's, and the second-law sectors'
// beginnings and ends. Only a step one degree on counts (the step from 360° to 0° moves
// nothing; a value typed or stepped by hand is no moment of the running animation).
struct StepMoments {
    bool tick = false; // 10 degrees: 100 ms of the planet's time have passed
    bool outerRevolution = false; // the planet has come round to 0°
    int innerRevolutions = 0; // the companion (mean anomaly 2·angle + 45°) has come round
    bool sectorStarted = false; // at either sector's start angle
    bool sectorEnded = false; // half a second of the planet's time after it
};

StepMoments MomentsOfStep(std::int64_t from, std::int64_t to, double e1);
