#pragma once

#include <cstdint>

// When the second law's sectors are recorded and cleared, as angles (the planet's time).

// The first sector starts at 20°, shortly after the perihelion.
inline constexpr std::int64_t kFirstSectorStartAngle = 20;
// Frames at angles strictly between these two empty both sectors, once per revolution.
inline constexpr std::int64_t kClearingAfter = 300;
inline constexpr std::int64_t kClearingBefore = 310;

// The second sector starts shortly after the aphelion: Round((1 + e1)·20 + 180) degrees,
// 200 for e1 = 0, 212 for 0.6, 220 for 0.98.
std::int64_t SecondSectorStartAngle(double e1);

// A sector spans half a second of the planet's time.
inline constexpr std::int64_t kSectorSpanMs = 500;
