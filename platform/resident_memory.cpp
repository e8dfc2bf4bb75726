#include "platform/resident_memory.h"

#if defined(__linux__)
#include <fstream>
#include <unistd.h>
#endif

std::optional<std::int64_t> ResidentMemoryBytes() {
#if defined(__linux__)
    std::ifstream statm("/proc/self/statm");
    std::int64_t totalPages = 0, residentPages = 0;
    if (statm >> totalPages >> residentPages)
        return residentPages * sysconf(_SC_PAGESIZE);
#endif
    return std::nullopt;
}
