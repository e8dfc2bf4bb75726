#pragma once

#include <cstdint>

// Horizontal room left beside the main orbit, pixels: a1 = (W − kHorizontalMargin) / 2.
inline constexpr long double kHorizontalMargin = 150;
// Vertical room: the main orbit's semi-minor axis may not exceed (H − kVerticalMargin) / 2.
inline constexpr long double kVerticalMargin = 80;
// a2 / a1: (1/2)^(2/3) to six places, so that the companion's period is half the main one's.
inline constexpr long double kAxisRatio = 0.629961L;

// Both orbits, fitted to a drawing area. Lengths are pixels; the major axes are horizontal.
struct OrbitGeometry {
    double e1 = 0, a1 = 0, b1 = 0, c1 = 0; // main orbit: eccentricity, semi-axes, centre–focus
    double e2 = 0, a2 = 0, b2 = 0, c2 = 0; // companion orbit, sharing the Sun as its left focus
    std::int32_t cx = 0, cy = 0; // centre of the main orbit: W / 2, H / 2 truncated

    // The Sun, the left focus of the main orbit, unrounded: (SunX(), cy).
    long double SunX() const { return static_cast<long double>(cx) - c1; }
};

// Fits the main orbit into a W × H drawing area (pixels) for eccentricities p1 and p2 in
// percent, in six steps:
//   1. e1 = p1 / 100
//   2. a1 = (W − 150) / 2; c1 = a1·e1; b1 = √(a1² − c1²)
//   3. if (H − 80) / 2 < b1, the orbit is too tall:
//      b1 = (H − 80) / 2; a1 = √(b1² / (1 − e1²)); c1 = e1·a1   (same eccentricity, fills the
//      height)
//   4. e2 = p2 / 100
//   5. a2 = 0.629961·a1; c2 = a2·e2; b2 = √(a2² − c2²)
//   6. cx = W / 2, cy = H / 2 (integer halving)
// An eccentricity above 1 in magnitude makes a square root's argument negative: throws
// Failure("Ungültige Gleitkommaoperation"). A zero divisor in step 3 throws
// Failure("Gleitkommadivision durch Null").
OrbitGeometry FitOrbits(std::int32_t W, std::int32_t H, std::int32_t p1, std::int32_t p2);
