#pragma once

#include "canvas/canvas.h"
#include "orbit/point.h"
#include "platform/performance_counter.h"
#include "render/sector_state.h"

#include <cstdint>

// The first sector starts at 20°, shortly after the perihelion.
inline constexpr std::int64_t kFirstSectorStartAngle = 20;
// Frames at angles strictly between these two empty both sectors, once per revolution.
inline constexpr std::int64_t kClearingAfter = 300;
inline constexpr std::int64_t kClearingBefore = 310;

// The second sector starts shortly after the aphelion: Round((1 + e1)·20 + 180) degrees,
// 200 for e1 = 0, 212 for 0.6, 220 for 0.98.
std::int64_t SecondSectorStartAngle(double e1);

// Every frame: reads the counter's frequency and sets SectorDuration to half a second of it.
void ReadSectorClock(SectorState& sectors, const PerformanceCounter& counter);

// Both sectors emptied, their start readings kept.
void EmptySectors(SectorState& sectors);

// Draws each non-empty sector as a polygon through its points closed by the Sun, outlined
// gray and hatched yellow (first) or lime (second), sets the brush back to solid, then empties
// both sectors when the angle lies in the clearing window. What was drawn stays on the image.
void DrawSectors(Canvas& canvas, SectorState& sectors, TPoint sun, std::int32_t angle);

// The area of a sector in square pixels: the polygon through its points closed by the Sun
// (the shoelace formula). Equal for both sectors of a revolution, within a few per cent: the
// second law.
double SectorArea(const SectorPoints& points, std::int32_t count, TPoint sun);

// Records the planet into each sector that is running: a frame at a sector's start angle
// empties it and takes a start reading; a frame beyond its start angle adds the planet while
// less than SectorDuration ticks have passed since. A full list takes no more points.
void RecordSectors(SectorState& sectors, const PerformanceCounter& counter, std::int32_t angle,
    double e1, TPoint planet);
