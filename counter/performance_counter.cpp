#include "counter/performance_counter.h"

#include <chrono>

std::int64_t SteadyClockCounter::QueryPerformanceFrequency() const {
    using Ticks = std::chrono::steady_clock::duration;
    return Ticks::period::den / Ticks::period::num;
}

std::int64_t SteadyClockCounter::QueryPerformanceCounter() const {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}
