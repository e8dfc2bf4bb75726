#pragma once

// Kepler's equation E = M + e·sin E, solved to its root:
//   1. the fixed-point iteration from previous = 0, current = M, while
//      |previous − current| > 0.007: previous = current; current = M + e·sin(current);
//   2. from that iterate, Newton's method on E − e·sin E − M = 0, kept inside the interval
//      [M − |e|, M + |e|] that holds the root, until a step no longer changes E.
// where:
//   M  mean anomaly, radians
//   e  eccentricity, |e| ≤ 1 for an ellipse (the controls allow 0 to 0.98)
//   E  eccentric anomaly, radians
// The first part alone stops where its steps get small, not at the root: at e = 0.98 and
// M = 1° it stops at 0.31 against a root of 0.39, which put the planet 11° off as seen from
// the Sun. The iteration alone would need over a thousand steps near the aphelion at that
// eccentricity, so Newton's method finishes it in a few.
//
// For |e| > 1 (typed, and reaching the solver only where the orbit has a zero axis, so that
// E moves nothing) the equation may have several roots and the iteration can cycle for ever
// (e = 1.5 at 68°): it stops after kMaxKeplerIterations steps and returns that iterate.
inline constexpr int kMaxKeplerIterations = 1000;

// The eccentric anomaly in radians for mean anomaly M (radians) and eccentricity e: within
// 1e-12 of the root for |e| ≤ 1.
double SolveKepler(double M, double e);
