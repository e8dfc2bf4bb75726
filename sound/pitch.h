#pragma once

// The tone's pitch for the planet's speed relative to its slowest (1 at the aphelion, up to 99
// at the perihelion of the most eccentric orbit), in Hz: 330 Hz at the slowest, rising with the
// logarithm of the ratio as the ear hears pitch, and bent by tanh so that no orbit takes it
// above two octaves (1320 Hz). At e = 20 % the perihelion sounds a minor third higher than the
// aphelion, at 60 % nearly an octave higher, at 98 % just under two octaves.
double ToneFrequency(double speedRatio);

inline constexpr double kSlowestTone = 330;
