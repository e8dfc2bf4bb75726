#pragma once

#include <optional>

// How the planet moves at a mean anomaly, from the root of Kepler's equation that places it
// on the picture (SolveKepler): what the ear and the description tell, where the eye has the
// picture.
struct PlanetMotion {
    // Distance from the Sun as a share of the largest (the aphelion's): (1 − e·cos E)/(1 + e).
    double distanceShare = 1;
    // Speed along the orbit relative to the slowest (the aphelion's), from the vis-viva
    // equation: 1 at the aphelion, (1 + e)/(1 − e) at the perihelion.
    double speedRatio = 1;
    // Where between perihelion (0) and aphelion (1) the distance lies: (1 − cos E)/2.
    double towardsAphelion = 0;
    // The direction from the Sun to the planet on the picture, in degrees counterclockwise from
    // the right (90: straight up): the Sun at the left focus, the perihelion to its left.
    double directionDegrees = 180;
};

// For a mean anomaly in degrees and an eccentricity 0 ≤ e < 1; none for any other.
std::optional<PlanetMotion> MotionAt(double meanAnomalyDegrees, double e);
