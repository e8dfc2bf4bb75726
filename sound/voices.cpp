#include "sound/voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// How fast the tone follows: most of the way in 15 ms, less than two of the animation's steps.
constexpr double kGlideSeconds = 0.015;
// A ping rises over 1 ms rather than at once, which would click.
constexpr double kAttackSeconds = 0.001;

} // namespace

void GlidingTone::Mix(float* left, float* right, int frames, double sampleRate, Pan pan) {
    const double follow = 1 - std::exp(-1 / (kGlideSeconds * sampleRate));
    for (int i = 0; i < frames; ++i) {
        // A tone that starts takes its pitch at once and rises in loudness only.
        if (amplitude_ == 0)
            frequency_ = targetFrequency_;
        frequency_ += (targetFrequency_ - frequency_) * follow;
        amplitude_ += (targetAmplitude_ - amplitude_) * follow;
        if (targetAmplitude_ == 0 && amplitude_ < 1e-5)
            amplitude_ = 0;
        const float sample = static_cast<float>(amplitude_ * std::sin(kTurn * phase_));
        left[i] += sample * pan.left;
        right[i] += sample * pan.right;
        phase_ += frequency_ / sampleRate;
        phase_ -= std::floor(phase_);
    }
}

void Pings::Mix(float* left, float* right, int frames, double sampleRate) {
    for (Sounding& s : sounding_) {
        const long length = std::lround(s.ping.lengthSeconds * sampleRate);
        for (int i = 0; i < frames && s.frame < length; ++i, ++s.frame) {
            const double t = s.frame / sampleRate;
            const double envelope
                = std::min(1.0, t / kAttackSeconds) * std::exp(-t / s.ping.decaySeconds);
            const float sample = static_cast<float>(
                s.ping.amplitude * envelope * std::sin(kTurn * s.ping.frequency * t));
            left[i] += sample * s.ping.pan.left;
            right[i] += sample * s.ping.pan.right;
        }
    }
    std::erase_if(sounding_, [sampleRate](const Sounding& s) {
        return s.frame >= std::lround(s.ping.lengthSeconds * sampleRate);
    });
}
