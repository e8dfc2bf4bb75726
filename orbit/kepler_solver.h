#pragma once

// Kepler's equation E = M + e·sin E, solved by plain fixed-point iteration:
//   previous = 0, current = M;
//   while |previous − current| > 0.007: previous = current; current = M + e·sin(current)
// where:
//   M  mean anomaly, radians
//   e  eccentricity, 0 ≤ e < 1 in normal use
//   E  eccentric anomaly, radians (the last iterate, not the exact root)
// The test compares successive iterates, so at high eccentricity the result can lie well
// away from the root (M = 1°, e = 0.98 stops at about 0.31 against a root of about 0.39);
// the drawn positions follow this iteration on purpose.
//
// For |e| > 1 the iteration can cycle for ever (e = 1.5 at 68°). It therefore stops after
// kMaxKeplerIterations steps and returns the iterate it has reached then. Within |e| ≤ 0.98
// the most it ever needs is 133, so the bound never changes a drawn position.
inline constexpr int kMaxKeplerIterations = 1000;

struct KeplerSolution {
    double E = 0; // eccentric anomaly, radians
    int iterations = 0; // how many times the loop body ran
};

KeplerSolution SolveKeplerCounted(double M, double e);

// The eccentric anomaly in radians for mean anomaly M (radians) and eccentricity e.
double SolveKepler(double M, double e);
