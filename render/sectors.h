#pragma once

#include "canvas/canvas.h"
#include "counter/performance_counter.h"
#include "lesson/planet_time.h"
#include "lesson/sector_times.h"
#include "orbit/point.h"
#include "render/sector_state.h"

#include <cstdint>

// Every frame: reads the counter's frequency and sets SectorDuration to half a second of it.
void ReadSectorClock(SectorState& sectors, const PerformanceCounter& counter);

// Both sectors emptied, and the pair kept; their start readings stay.
void EmptySectors(SectorState& sectors);

// Puts the sectors' points on the orbit at their angles, where they were placed on another
// (a drawing area of another size): so a sector recorded before a resize is the same part of
// the new orbit, never a shape off it.
void PlaceSectors(SectorState& sectors, const OrbitGeometry& orbit);

// Draws each non-empty sector as a polygon through its points closed by the Sun, outlined
// gray and hatched yellow (first) or lime (second), sets the brush back to solid, then empties
// both sectors when the angle lies in the clearing window. What was drawn stays on the image.
// The sectors must have been placed on the frame's orbit.
// With `keepPair`, a complete pair emptied there is kept, and drawn beneath the sectors being
// recorded until they are both complete again; without, no pair is kept.
void DrawSectors(
    Canvas& canvas, SectorState& sectors, TPoint sun, std::int32_t angle, bool keepPair = false);

// Whether a sector holds the whole half second it spans.
bool SectorComplete(const Sector& sector, std::int64_t duration);

// A sector's area as a share of the ellipse's (0.133 for 13,3 %); 0 where the orbit has none.
double SectorShare(const Sector& sector, TPoint sun, const OrbitGeometry& orbit);

// The area of a sector in square pixels: the polygon through its points closed by the Sun
// (the shoelace formula). Equal for both sectors of a revolution, within a few per cent: the
// second law.
double SectorArea(const Sector& sector, TPoint sun);

// Records the planet, its place on the orbit at the angle (as the frame drew it), into each
// sector that is running: a frame at a sector's start angle empties it and takes the planet's
// time as its start; a frame beyond its start angle adds the planet while less than
// SectorDuration of the planet's time lies between them. So a sector spans the same half second
// of the planet's time however the angle gets through it: running, paused and resumed, stepped
// by hand, or with ticks dropped. The angle last recorded is not added again (a paused
// animation's repaints would fill the list).
// An angle that is not the next after the last recorded one (typed back, or ahead by more than
// a step) makes the sector afresh from its first angle after the start to this one, so that it
// is always the fan the planet sweeps in consecutive steps, never a chord across the orbit.
// A full list takes no more points.
void RecordSectors(
    SectorState& sectors, std::int32_t angle, const OrbitGeometry& orbit, TPoint planet);
