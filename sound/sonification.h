#pragma once

#include "lesson/view.h"
#include "sound/voices.h"

#include <cstdint>
#include <mutex>
#include <span>

inline constexpr int kSoundSampleRate = 44100; // frames a second, each a left and a right sample

// One step of the running animation, as the ear is to hear it.
struct SoundStep {
    std::int64_t from = 0; // the angle before the step, degrees
    std::int64_t to = 0; // and after it
    double e1 = 0; // the main orbit's eccentricity
    double e2 = 0; // the companion's
    View view = View::FirstLaw;
};

// The motion heard. A tone follows the planet's speed (sound/pitch.h), a tick marks each 100 ms
// of the planet's time; the second-law view adds a soft mark as each sector begins and ends,
// the third-law view the companion's tone a fifth higher in the right ear (the planet's in the
// left) and a chime at each revolution of either, low and left for the planet, high and right
// for the companion, so that two of the companion's can be counted to one of the planet's.
// Steps come from the window's thread, samples are taken from the sound device's.
class Sonification {
public:
    // Frequencies of what is heard besides the tones, for whoever listens for them.
    static constexpr double kTickFrequency = 4186;
    static constexpr double kSectorStartFrequency = 1568;
    static constexpr double kSectorEndFrequency = 1175;
    static constexpr double kPlanetChimeFrequency = 2637;
    static constexpr double kCompanionChimeFrequency = 3136;
    static constexpr double kCompanionInterval = 1.5;

    void Step(const SoundStep& step);
    // The angle set by hand: a short tone at the pitch of the planet's speed there, as the
    // running animation's tone would sound at that angle.
    void Touch(std::int64_t angle, double e1);
    // The animation stopped: the tones fade out, nothing more is started.
    void Stop();
    // Fills `frames` (left, right, left, …) with what sounds now.
    void Render(std::span<std::int16_t> frames);

private:
    std::mutex mutex_;
    GlidingTone planet_;
    GlidingTone companion_;
    Pings pings_;
    bool twoPlanets_ = false;
};
