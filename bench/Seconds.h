#pragma once
#include <windows.h>

namespace gridwell {

// The performance counter in seconds: the timer of the benchmarks that run under Wine,
// where Google Benchmark is not available.
inline double Seconds() {
    static const double ticksPerSecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER ticks;
    QueryPerformanceCounter(&ticks);
    return static_cast<double>(ticks.QuadPart) / ticksPerSecond;
}

}  // namespace gridwell
