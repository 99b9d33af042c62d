/*
 * Reads the system time afresh on each call and converts it to local date and time parts; ticks
 * come from a separate steady clock.
 */
#include "platform/os/SystemClock.h"

#include <chrono>
#include <ctime>

namespace platform::os {

namespace {

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

}  // namespace

Date SystemClock::Today() const {
    std::tm local = LocalNow();
    // tm counts years from 1900 and months from 0: 124 and 2 mean March 2024.
    return MakeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

Time SystemClock::Now() const {
    std::tm local = LocalNow();
    // A leap second, reported as 60, is folded into 59.
    return MakeTime(local.tm_hour, local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec);
}

std::int64_t SystemClock::TickMilliseconds() const {
    using namespace std::chrono;
    // Changes to the wall clock do not move this count, so only differences between two ticks mean
    // anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform::os
