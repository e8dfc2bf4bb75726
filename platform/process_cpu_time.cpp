#include "platform/process_cpu_time.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <ctime>
#endif

double ProcessCpuSeconds() {
#if defined(_WIN32)
    // Windows' clock() counts wall time; the process's times are kept in 100 ns units.
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    const auto seconds = [](FILETIME t) {
        return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    return double(std::clock()) / CLOCKS_PER_SEC;
#endif
}
