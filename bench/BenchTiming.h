#ifndef TAVIK_BENCH_BENCHTIMING_H
#define TAVIK_BENCH_BENCHTIMING_H

// The clock, a stopwatch and the median of the benchmark programs that run under Wine.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

// Seconds since an arbitrary start, from the performance counter.
inline double NowSeconds() {
    static LARGE_INTEGER frequency{};
    if (frequency.QuadPart == 0) {
        QueryPerformanceFrequency(&frequency);
    }
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The milliseconds `run` takes.
inline double Milliseconds(const std::function<void()>& run) {
    const double start = NowSeconds();
    run();
    return (NowSeconds() - start) * 1000.0;
}

// The middle value (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

#endif
