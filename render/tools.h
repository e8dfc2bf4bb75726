#pragma once

#include "canvas/canvas.h"
#include "orbit/orbit_fit.h"
#include "orbit/point.h"
#include "render/frame.h"
#include "render/sector_state.h"

#include <cstdint>
#include <string>
#include <vector>

// The teacher's tools, drawn over the lesson's frame with the same canvas: each a pure function
// of the frame's inputs, its orbit and its sectors.

// Where the first law's landmarks lie: the perihelion and the aphelion at the ends of the major
// axis, the second focus mirroring the Sun's, the centre, and the top of the minor axis.
struct Landmarks {
    TPoint perihelion, aphelion, secondFocus, centre, minorVertex;
};
Landmarks LandmarksOf(const OrbitGeometry& orbit);

// What an area's label says: the sector's share of the ellipse, and the planet's time it spans
// in seconds.
struct AreaLabel {
    double share = 0;
    double seconds = 0;
};
AreaLabel LabelOf(
    const Sector& sector, TPoint sun, const OrbitGeometry& orbit, const SectorState& clock);

// The sector of each colour the labels measure: the one being recorded once it is complete or
// where none is kept, else the pair kept.
const Sector& MeasuredSector(const Sector& recorded, const Sector& kept, const SectorState& clock);

// The tip of the velocity arrow drawn from the planet: its length follows the speed, 30 pixels
// on a circle.
TPoint VelocityTip(std::int32_t angle, const OrbitGeometry& orbit, TPoint planet);

// The lines at the picture's top left, UTF-8: the real orbit named with its figures, and in
// the third law's view the table ("Umläufe: außen 2, innen 4", the axes, the periods and
// T²/a³ for both orbits). Empty where no tool writes there.
std::vector<std::string> CornerLines(const FrameInputs& inputs);

// Draws the tools that are on. The sectors must have been recorded for this frame.
void DrawTools(Canvas& canvas, const FrameInputs& inputs, const OrbitGeometry& orbit,
    const SectorState& sectors, TPoint planet);
