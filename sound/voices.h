#pragma once

#include <vector>

// One channel pair's share of a voice: full left is {1, 0}.
struct Pan {
    float left = 0.7F;
    float right = 0.7F;
};

inline constexpr Pan kCentre {};
inline constexpr Pan kLeft { 0.85F, 0.3F };
inline constexpr Pan kRight { 0.3F, 0.85F };

// A continuous sine whose pitch and loudness glide to the ones asked for, so that a change
// between two steps of the animation is heard as motion, not as a click.
class GlidingTone {
public:
    void Aim(double frequency, double amplitude) {
        targetFrequency_ = frequency;
        targetAmplitude_ = amplitude;
    }
    // Adds `frames` samples to `left` and `right` at `sampleRate`.
    void Mix(float* left, float* right, int frames, double sampleRate, Pan pan);

private:
    double phase_ = 0; // in turns
    double frequency_ = 0;
    double targetFrequency_ = 0;
    double amplitude_ = 0;
    double targetAmplitude_ = 0;
};

// Short sines that start loud and die away: the ticks, the marks and the chimes.
class Pings {
public:
    struct Ping {
        double frequency;
        double amplitude;
        double decaySeconds; // to 1/e
        double lengthSeconds;
        Pan pan;
    };
    void Start(const Ping& ping) { sounding_.push_back({ ping, 0 }); }
    void Mix(float* left, float* right, int frames, double sampleRate);
    void Clear() { sounding_.clear(); }

private:
    struct Sounding {
        Ping ping;
        long frame; // since it started
    };
    std::vector<Sounding> sounding_;
};
