#include "platform/resident_memory.h"

#if defined(__linux__)
#include <fstream>
#include <unistd.h>
#elif defined(_WIN32)
// psapi.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on
#endif

std::optional<std::int64_t> ResidentMemoryBytes() {
#if defined(__linux__)
    std::ifstream statm("/proc/self/statm");
    std::int64_t totalPages = 0, residentPages = 0;
    if (statm >> totalPages >> residentPages)
        return residentPages * sysconf(_SC_PAGESIZE);
#elif defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return static_cast<std::int64_t>(counters.WorkingSetSize);
#endif
    return std::nullopt;
}
