#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// Under `perf record --control=fifo:FIFO -D -1`, QZ_PERF_CONTROL=FIFO has perf sample only the
// work between "enable" and "disable" of one side: ours, or plain SQLite's with
// QZ_PERF_SIDE=plain.
inline void PerfControl(const char* command, const char* side) {
    static const char* fifo = std::getenv("QZ_PERF_CONTROL");
    static const char* sampled = std::getenv("QZ_PERF_SIDE");
    if (fifo == nullptr || std::strcmp(sampled != nullptr ? sampled : "ours", side) != 0) return;
    if (std::FILE* control = std::fopen(fifo, "w")) {
        std::fputs(command, control);
        std::fputc('\n', control);
        std::fclose(control);
    }
}

}  // namespace bench
