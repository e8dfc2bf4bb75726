#pragma once

#include "canvas/canvas.h"
#include "platform/performance_counter.h"
#include "render/sector_state.h"

#include <cstdint>

enum class View {
    FirstLaw, // the orbit, the Sun and the planet
    SecondLaw, // adds the two equal-time sectors
    ThirdLaw, // adds the companion orbit, whose planet goes round twice as fast
};

// What a view is called: on its button, and in words, as the description, the announcements and
// a picture's name write it.
struct ViewNames {
    const char* caption; // "2.Gesetz"
    const char* words; // "2. Gesetz"
};
ViewNames NamesOf(View view);

// Everything a frame reads, taken once at its start.
struct FrameInputs {
    std::int32_t width = 0; // drawing area, pixels
    std::int32_t height = 0; // drawing area, pixels
    std::int32_t p1 = 0; // main orbit's eccentricity, percent
    std::int32_t p2 = 0; // companion orbit's eccentricity, percent
    std::int32_t angle = 0; // main planet's mean anomaly, degrees
    View view = View::FirstLaw;
};

// Draws one frame onto a white canvas of width × height: axes, the sectors of the second-law
// view, the orbit(s), the Sun–planet line, the Sun, the planet(s) and their labels, in that
// order, recording the planet into the sectors in the second-law view. An eccentricity the
// orbit cannot take throws Failure before anything is drawn or recorded.
void DrawFrame(Canvas& canvas, const FrameInputs& inputs, SectorState& sectors,
    const PerformanceCounter& counter);
