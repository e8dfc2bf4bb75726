#pragma once

#include "canvas/canvas.h"
#include "counter/performance_counter.h"
#include "lesson/view.h"
#include "render/sector_state.h"
#include "render/tool_set.h"

#include <cstdint>

// Everything a frame reads, taken once at its start.
struct FrameInputs {
    std::int32_t width = 0; // drawing area, pixels
    std::int32_t height = 0; // drawing area, pixels
    std::int32_t p1 = 0; // main orbit's eccentricity, percent
    std::int32_t p2 = 0; // companion orbit's eccentricity, percent
    std::int32_t angle = 0; // main planet's mean anomaly, degrees
    View view = View::FirstLaw;
    ToolInputs tools {}; // the teacher's tools, all off unless turned on
};

// Draws one frame onto a white canvas of width × height: axes, the sectors of the second-law
// view, the orbit(s), the Sun–planet line, the Sun, the planet(s) and their labels, in that
// order, recording the planet into the sectors in the second-law view; then the teacher's
// tools that are on, over it (render/tools.h). An eccentricity the orbit cannot take throws
// Failure before anything is drawn or recorded.
void DrawFrame(Canvas& canvas, const FrameInputs& inputs, SectorState& sectors,
    const PerformanceCounter& counter);
