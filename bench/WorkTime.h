#pragma once

#include <sys/resource.h>

#include <chrono>

namespace bench {

// Wall and processor time of one piece of work, in seconds.
struct WorkTime {
    double wall = 0;
    double cpu = 0;
};

// Processor time of the process so far (user and system).
inline double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

template <typename F>
WorkTime Measure(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ProcessorSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ProcessorSeconds() - cpu};
}

}  // namespace bench
