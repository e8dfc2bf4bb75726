#pragma once

#include "orbit/point.h"

#include <array>
#include <cstdint>

// Points each sector's list can hold. Half a second of the planet's time brings 49.
inline constexpr std::int32_t SectorCapacity = 161;

using SectorPoints = std::array<TPoint, SectorCapacity>;

// The two equal-time sectors of the second-law view. The readings are of the planet's own time
// (sectors.h: PlanetTime), in performance-counter ticks; all fields are zero until the first
// frame, and a start reading of 0 is a sector never started.
struct SectorState {
    std::int32_t Sector1Count = 0; // points held in Sector1Points; 0: the sector is empty
    std::int32_t Sector2Count = 0;
    SectorPoints Sector1Points {}; // planet positions in the order recorded
    SectorPoints Sector2Points {};
    std::int64_t Sector1Start = 0; // the planet's time when the sector began
    std::int64_t Sector1Now = 0; // its time at the latest frame that checked whether it runs
    std::int64_t Sector2Start = 0;
    std::int64_t Sector2Now = 0;
    std::int64_t CounterFrequency = 0; // ticks per second
    std::int64_t SectorDuration = 0; // ticks in half a second
};
