#pragma once

#include "orbit/real_orbits.h"

// The teacher's tools the picture shows besides the lesson's own frame. All are off unless a
// teacher turns them on, and with all off the frame is the lesson's alone.
struct ToolSet {
    bool areas = false; // each sector's share of the ellipse and the time it spans, beside it
    bool keepPair = false; // the last complete pair of sectors stays until the next is complete
    bool landmarks = false; // perihelion, aphelion, the second focus, a, b and e
    bool table = false; // the third law's revolutions, a, T and T²/a³
    bool arrows = false; // the planet's velocity

    friend bool operator==(const ToolSet&, const ToolSet&) = default;
};

// The third law's revolutions, counted since the animation last started in its view.
struct Revolutions {
    int outer = 0;
    int inner = 0;

    friend bool operator==(const Revolutions&, const Revolutions&) = default;
};

// What the tools draw from besides the frame's own inputs.
struct ToolInputs {
    ToolSet on;
    // The body whose orbit Exzentr. 1 shows, named on the picture; null for none.
    const RealOrbit* realOrbit = nullptr;
    Revolutions revolutions;

    friend bool operator==(const ToolInputs&, const ToolInputs&) = default;
};
