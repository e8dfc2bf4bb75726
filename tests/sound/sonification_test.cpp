// The motion heard, through the samples the sound device would play: what the ear can tell
// from 10 s of animation, analysed as a listener's ear would (the loudness at a frequency in
// each 10 ms, the pitch of the tone).
#include "orbit/motion.h"
#include "sound/pitch.h"
#include "sound/sonification.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr int kBlock = kSoundSampleRate / 100; // 10 ms

using Samples = std::vector<std::int16_t>;

Samples Render(Sonification& sound, int frames) {
    Samples samples(2 * static_cast<std::size_t>(frames));
    sound.Render(samples);
    return samples;
}

// The power at `frequency` in the first `frames` of `samples` (Goertzel, windowed), in one ear
// or both.
enum class Ear { Left, Right, Both };
double PowerAt(const Samples& samples, double frequency, int frames = kBlock, Ear ear = Ear::Both) {
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / kSoundSampleRate);
    double previous = 0, beforePrevious = 0;
    for (int i = 0; i < frames; ++i) {
        const double left = samples[2 * i], right = samples[2 * i + 1];
        const double sample = ear == Ear::Left ? left
            : ear == Ear::Right                ? right
                                               : (left + right) / 2;
        // A Hann window, so that the tones' own power does not leak into the frequency.
        const double x = sample * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (frames - 1)));
        const double current = x + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return (previous * previous + beforePrevious * beforePrevious
               - coefficient * previous * beforePrevious)
        / (double(frames) * frames);
}

// The pitch of what sounds, from the left channel's rising zero crossings.
double PitchOf(const Samples& samples) {
    int crossings = 0, first = -1, last = -1;
    for (std::size_t i = 2; i < samples.size(); i += 2)
        if (samples[i - 2] < 0 && samples[i] >= 0) {
            const int frame = static_cast<int>(i / 2);
            first = first < 0 ? frame : first;
            last = frame;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * double(kSoundSampleRate) / (last - first) : 0;
}

// Power at a frequency that a ping brings and a tone's leakage does not, by far.
constexpr double kAudible = 1e5;

struct Heard {
    SoundStep step;
    Samples after; // what sounded until the next step
};

// The animation's steps from `angle`, as the timer makes them (360° then 0°), each followed by
// `framesAfter(step)` frames of sound.
template <typename Frames>
std::vector<Heard> Listen(
    Sonification& sound, std::int64_t angle, int steps, View view, double e1, Frames framesAfter) {
    std::vector<Heard> heard;
    for (int i = 0; i < steps; ++i) {
        const std::int64_t next = angle + 1 > 360 ? 0 : angle + 1;
        const SoundStep step { angle, next, e1, e1, view };
        sound.Step(step);
        heard.push_back({ step, Render(sound, framesAfter(i)) });
        angle = next;
    }
    return heard;
}

// The steps after which a sound at `frequency` begins: its power in the first 10 ms after the
// step, several times what it was in the last 10 ms before.
std::vector<std::int64_t> OnsetsAt(
    const std::vector<Heard>& heard, double frequency, Ear ear = Ear::Both) {
    std::vector<std::int64_t> onsets;
    double before = 0;
    for (const Heard& h : heard) {
        const double now
            = PowerAt(h.after, frequency, std::min<int>(kBlock, h.after.size() / 2), ear);
        if (now > kAudible && now > 4 * before)
            onsets.push_back(h.step.to);
        const int frames = static_cast<int>(h.after.size() / 2);
        const Samples tail(h.after.end() - 2 * std::min(kBlock, frames), h.after.end());
        before = PowerAt(tail, frequency, static_cast<int>(tail.size() / 2), ear);
    }
    return onsets;
}

struct TickCase {
    const char* name;
    int (*framesAfter)(int step);
};

class Ticks : public testing::TestWithParam<TickCase> { };

// Every 10 steps of the angle, 100 ms of the planet's time, whatever the wall clock did between
// the steps: a steady timer, one that drops ticks (so that the window steps late), uneven ones.
TEST_P(Ticks, MarkEqualTimesOfThePlanet) {
    Sonification sound;
    const std::vector<Heard> heard
        = Listen(sound, 60, 1002, View::FirstLaw, 0.6, GetParam().framesAfter);
    std::vector<std::int64_t> expected;
    for (const Heard& h : heard)
        if (h.step.to % 10 == 0 && h.step.to != h.step.from - 360)
            expected.push_back(h.step.to);
    EXPECT_EQ(OnsetsAt(heard, Sonification::kTickFrequency), expected);
    EXPECT_EQ(expected.size(), 100U) << "1000 steps of the angle (two of the 1002 from 360° to 0°)";
}

INSTANTIATE_TEST_SUITE_P(Sonification, Ticks,
    testing::Values(TickCase { "steady", [](int) { return kBlock; } },
        TickCase { "dropped_ticks", [](int step) { return step % 7 == 3 ? 3 * kBlock : kBlock; } },
        TickCase { "uneven", [](int step) { return 300 + (step * 7919) % 500; } }),
    [](const testing::TestParamInfo<TickCase>& info) { return info.param.name; });

// A step by hand: a short tone at the pitch the running tone has at that angle, then silence.
TEST(Sonification, AStepByHandSoundsBrieflyAtThePitchOfTheSpeedThere) {
    for (const std::int64_t angle : { 0, 90, 180 }) {
        Sonification sound;
        sound.Touch(angle, 0.6);
        const double expected
            = ToneFrequency(MotionAt(static_cast<double>(angle), 0.6)->speedRatio);
        EXPECT_NEAR(PitchOf(Render(sound, 4 * kBlock)), expected, 0.02 * expected) << angle;
        Render(sound, 10 * kBlock);
        EXPECT_LT(PowerAt(Render(sound, kBlock), expected), kAudible) << angle;
    }
}

TEST(Sonification, TheTonesPitchFollowsTheSpeedHighestAtThePerihelion) {
    const auto pitchAt = [](std::int64_t angle, double e) {
        Sonification sound;
        sound.Step({ angle - 1, angle, e, e, View::FirstLaw });
        Render(sound, 4 * kBlock); // its glide done
        return PitchOf(Render(sound, 10 * kBlock));
    };
    for (const double e : { 0.2, 0.6, 0.98 }) {
        const double perihelion = pitchAt(1, e), aphelion = pitchAt(181, e);
        EXPECT_NEAR(perihelion, ToneFrequency(MotionAt(1, e)->speedRatio), 3) << e;
        EXPECT_NEAR(aphelion, ToneFrequency(MotionAt(181, e)->speedRatio), 3) << e;
        EXPECT_GT(perihelion, aphelion) << e;
    }
}

// Told apart at the least eccentric orbit worth showing, pleasant at the most.
TEST(Sonification, ThePitchesRangeIsHeardAt20PercentAndStaysWithinTwoOctaves) {
    const auto semitones = [](double e) {
        return 12
            * std::log2(ToneFrequency(MotionAt(0, e)->speedRatio)
                / ToneFrequency(MotionAt(180, e)->speedRatio));
    };
    EXPECT_GE(semitones(0.2), 3);
    EXPECT_LE(semitones(0.98), 24);
    EXPECT_EQ(ToneFrequency(1), kSlowestTone);
    double last = 0;
    for (double ratio = 1; ratio <= 99; ratio *= 1.1) {
        EXPECT_GT(ToneFrequency(ratio), last);
        last = ToneFrequency(ratio);
    }
}

// Three of the planet's revolutions from 0°: six of the companion's, each chimed in its own
// ear at its own pitch.
TEST(Sonification, TheThirdLawsRevolutionsAreChimedTwoInnerToOneOuter) {
    Sonification sound;
    const std::vector<Heard> heard
        = Listen(sound, 0, 3 * 361, View::ThirdLaw, 0.6, [](int) { return kBlock; });
    const std::vector<std::int64_t> outer = OnsetsAt(heard, Sonification::kPlanetChimeFrequency);
    const std::vector<std::int64_t> inner = OnsetsAt(heard, Sonification::kCompanionChimeFrequency);
    EXPECT_EQ(outer, (std::vector<std::int64_t> { 360, 360, 360 }));
    // The companion's mean anomaly, 2·angle + 45°, comes round at 157.5° and 337.5°.
    EXPECT_EQ(inner, (std::vector<std::int64_t> { 158, 338, 158, 338, 158, 338 }));
    const Samples& chime = std::find_if(heard.begin(), heard.end(), [](const Heard& h) {
        return h.step.to == 360;
    })->after;
    EXPECT_GT(PowerAt(chime, Sonification::kPlanetChimeFrequency, kBlock, Ear::Left),
        4 * PowerAt(chime, Sonification::kPlanetChimeFrequency, kBlock, Ear::Right));
}

TEST(Sonification, TheSecondLawsSectorsAreMarkedAsTheyBeginAndEnd) {
    Sonification sound;
    const std::vector<Heard> heard
        = Listen(sound, 0, 361, View::SecondLaw, 0.6, [](int) { return kBlock; });
    // At 60 % the second sector begins at 212°; each spans 50 steps.
    EXPECT_EQ(OnsetsAt(heard, Sonification::kSectorStartFrequency),
        (std::vector<std::int64_t> { 20, 212 }));
    EXPECT_EQ(OnsetsAt(heard, Sonification::kSectorEndFrequency),
        (std::vector<std::int64_t> { 70, 262 }));
    EXPECT_TRUE(OnsetsAt(heard, Sonification::kPlanetChimeFrequency).empty());
}

TEST(Sonification, StoppingFadesToSilenceWithinTensOfMilliseconds) {
    Sonification sound;
    Listen(sound, 0, 50, View::ThirdLaw, 0.6, [](int) { return kBlock; });
    EXPECT_GT(PitchOf(Render(sound, kBlock)), 0);
    sound.Stop();
    const auto peak = [](const Samples& samples) {
        int most = 0;
        for (const std::int16_t s : samples)
            most = std::max(most, std::abs(int { s }));
        return most;
    };
    EXPECT_GT(peak(Render(sound, kBlock)), 0) << "faded, not cut off";
    Render(sound, 4 * kBlock);
    EXPECT_LT(peak(Render(sound, kBlock)), 32767 / 200) << "after 60 ms";
    Render(sound, 20 * kBlock);
    EXPECT_EQ(peak(Render(sound, kBlock)), 0);
}

} // namespace
