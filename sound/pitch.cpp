#include "sound/pitch.h"

#include <algorithm>
#include <cmath>

double ToneFrequency(double speedRatio) {
    const double octaves = 2 * std::tanh(std::log2(std::max(speedRatio, 1.0)) / 4);
    return kSlowestTone * std::exp2(octaves);
}
