#pragma once

#include "counter/performance_counter.h"

// A performance counter whose time the test sets: 1000 ticks a second, so that a tick is a
// millisecond and half a second is 500.
class ManualCounter final : public PerformanceCounter {
public:
    static constexpr std::int64_t kFrequency = 1000;

    std::int64_t QueryPerformanceFrequency() const override { return kFrequency; }
    std::int64_t QueryPerformanceCounter() const override { return now; }

    std::int64_t now = 1'000'000; // well past the start of the counter, as on a running system
};
