#pragma once

#include <cstdint>

// A high-resolution monotonic counter, as the sectors' half-second spans need it.
class PerformanceCounter {
public:
    virtual ~PerformanceCounter() = default;
    // Counter ticks per second.
    virtual std::int64_t QueryPerformanceFrequency() const = 0;
    // The current reading in ticks; never decreases.
    virtual std::int64_t QueryPerformanceCounter() const = 0;
};

// The counter over the steady clock, in nanoseconds.
class SteadyClockCounter final : public PerformanceCounter {
public:
    std::int64_t QueryPerformanceFrequency() const override;
    std::int64_t QueryPerformanceCounter() const override;
};
