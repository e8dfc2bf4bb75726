#pragma once

#include "orbit/orbit_fit.h"
#include "orbit/point.h"

#include <array>
#include <cstdint>

// Points each sector's list can hold. Half a second of the planet's time brings 49.
inline constexpr std::int32_t SectorCapacity = 161;

using SectorPoints = std::array<TPoint, SectorCapacity>;
using SectorAngles = std::array<std::int32_t, SectorCapacity>;

// One equal-time sector. Its readings are of the planet's own time (sectors.h: PlanetTime), in
// performance-counter ticks; a start reading of 0 is a sector never started.
struct Sector {
    std::int32_t Count = 0; // points held; 0: the sector is empty
    SectorPoints Points {}; // the planet's places in the order recorded, on the orbit placed
    SectorAngles Angles {}; // the angle (the planet's time) each place is of
    std::int64_t Start = 0; // the planet's time when the sector began
    std::int64_t Now = 0; // its time at the latest frame that checked whether it runs
};

// The two sectors of the second-law view. All fields are zero until the first frame.
struct SectorState {
    Sector Sector1; // from 20°, after the perihelion
    Sector Sector2; // from after the aphelion
    // The last complete pair, kept on the picture until the next pair is complete, where the
    // teacher's tool asks for it; empty otherwise.
    Sector Kept1;
    Sector Kept2;
    std::int64_t CounterFrequency = 0; // ticks per second
    std::int64_t SectorDuration = 0; // ticks in half a second
    // The orbit the points lie on. A frame whose orbit is another (the drawing area resized,
    // zoomed or moved to another screen) places them again at their angles.
    OrbitGeometry placedOn {};
};
