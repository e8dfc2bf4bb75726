#pragma once

#include "orbit/orbit_fit.h"
#include "orbit/point.h"

#include <cstdint>

// The companion's mean anomaly runs kCompanionRate times as fast as the planet's and starts
// kCompanionLeadDegrees ahead: at an angle it is kCompanionRate·angle + kCompanionLeadDegrees.
inline constexpr std::int64_t kCompanionRate = 2;
inline constexpr std::int64_t kCompanionLeadDegrees = 45;

// The main planet for an angle (mean anomaly, whole degrees):
//   M1 = angle·π/180;  E1 = SolveKepler(M1, e1);
//   px = Round(cx − a1·cos E1);  py = Round(cy − b1·sin E1)
// Angle 0 is the perihelion on the left next to the Sun; the planet then moves up the screen.
TPoint MainPlanetPosition(std::int32_t angle, const OrbitGeometry& orbit);

// The companion planet, whose mean anomaly runs twice as fast and starts an eighth of a turn
// ahead:
//   M2 = (2·angle)·π/180 + π/4;  E2 = SolveKepler(M2, e2);
//   qx = Round(cx − c1 + c2 − a2·cos E2);  qy = Round(cy − b2·sin E2)
TPoint CompanionPlanetPosition(std::int32_t angle, const OrbitGeometry& orbit);

// The main planet's velocity on the picture at an angle, in pixels per radian of mean anomaly
// (y downwards), from the same root:
//   dP/dM = (a1·sin E1, −b1·cos E1) / (1 − e1·cos E1)
// Its length is a1·√((1 + e1·cos E1)/(1 − e1·cos E1)), the vis-viva speed: a1 on a circle,
// and (1 + e1)/(1 − e1) times as long at the perihelion as at the aphelion.
struct PlanetVelocity {
    double dx = 0;
    double dy = 0;
};
PlanetVelocity MainPlanetVelocity(std::int32_t angle, const OrbitGeometry& orbit);
