#include "sound/sonification.h"

#include "lesson/step_moments.h"
#include "orbit/motion.h"
#include "orbit/planet_position.h"
#include "sound/pitch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kToneAmplitude = 0.12;
constexpr Pings::Ping kTick { Sonification::kTickFrequency, 0.22, 0.004, 0.02, kCentre };

Pings::Ping Mark(double frequency) {
    return { frequency, 0.16, 0.05, 0.2, kCentre };
}

Pings::Ping Chime(double frequency, Pan pan) {
    return { frequency, 0.2, 0.08, 0.3, pan };
}

// Long enough for its pitch to be heard, short enough to end before a key's repeat.
Pings::Ping Touched(double frequency) {
    return { frequency, 0.2, 0.06, 0.12, kCentre };
}

double ToneFor(double meanAnomalyDegrees, double e) {
    const std::optional<PlanetMotion> motion = MotionAt(meanAnomalyDegrees, e);
    return ToneFrequency(motion ? motion->speedRatio : 1);
}

} // namespace

void Sonification::Step(const SoundStep& step) {
    const std::lock_guard lock(mutex_);
    twoPlanets_ = step.view == View::ThirdLaw;
    planet_.Aim(ToneFor(static_cast<double>(step.to), step.e1), kToneAmplitude);
    if (twoPlanets_) {
        const double companionAngle
            = static_cast<double>(kCompanionRate * step.to + kCompanionLeadDegrees);
        companion_.Aim(kCompanionInterval * ToneFor(companionAngle, step.e2), kToneAmplitude * 0.8);
    } else {
        companion_.Aim(0, 0);
    }
    const StepMoments moments = MomentsOfStep(step.from, step.to, step.e1);
    if (moments.tick)
        pings_.Start(kTick);
    if (step.view == View::SecondLaw) {
        if (moments.sectorStarted)
            pings_.Start(Mark(kSectorStartFrequency));
        if (moments.sectorEnded)
            pings_.Start(Mark(kSectorEndFrequency));
    }
    if (twoPlanets_) {
        if (moments.outerRevolution)
            pings_.Start(Chime(kPlanetChimeFrequency, kLeft));
        for (int i = 0; i < moments.innerRevolutions; ++i)
            pings_.Start(Chime(kCompanionChimeFrequency, kRight));
    }
}

void Sonification::Touch(std::int64_t angle, double e1) {
    const std::lock_guard lock(mutex_);
    pings_.Start(Touched(ToneFor(static_cast<double>(angle), e1)));
}

void Sonification::Stop() {
    const std::lock_guard lock(mutex_);
    planet_.Aim(0, 0);
    companion_.Aim(0, 0);
    pings_.Clear();
}

void Sonification::Render(std::span<std::int16_t> frames) {
    const int count = static_cast<int>(frames.size() / 2);
    std::vector<float> left(count, 0.0F), right(count, 0.0F);
    {
        const std::lock_guard lock(mutex_);
        planet_.Mix(
            left.data(), right.data(), count, kSoundSampleRate, twoPlanets_ ? kLeft : kCentre);
        companion_.Mix(left.data(), right.data(), count, kSoundSampleRate, kRight);
        pings_.Mix(left.data(), right.data(), count, kSoundSampleRate);
    }
    for (int i = 0; i < count; ++i) {
        frames[2 * i]
            = static_cast<std::int16_t>(std::lround(std::clamp(left[i], -1.0F, 1.0F) * 32767));
        frames[2 * i + 1]
            = static_cast<std::int16_t>(std::lround(std::clamp(right[i], -1.0F, 1.0F) * 32767));
    }
}
