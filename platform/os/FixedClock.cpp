/*
 * Holds one count of milliseconds and derives both date and time from it, so Advance can cross
 * midnight without any carry between the two.
 */
#include "platform/os/FixedClock.h"

namespace platform::os {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down where / rounds toward zero: one second before 1970 is day -1, not day 0, which keeps
// Now() at 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

void FixedClock::Set(Date date, Time time) {
    // 134509 splits into 13, 45 and 9, so 46800 + 2700 + 9 = 49509 seconds of the day.
    std::int64_t seconds = DateToSerial(date) * kSecondsPerDay + (time / 10000) * 3600 +
                           (time / 100 % 100) * 60 + time % 100;
    milliseconds_ = seconds * 1000;
}

Date FixedClock::Today() const {
    return SerialToDate(FloorDiv(milliseconds_ / 1000, kSecondsPerDay));
}

Time FixedClock::Now() const {
    std::int64_t seconds =
        milliseconds_ / 1000 - FloorDiv(milliseconds_ / 1000, kSecondsPerDay) * kSecondsPerDay;
    return MakeTime(static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                    static_cast<int>(seconds % 60));
}

void FixedClock::Advance(std::int64_t seconds) { milliseconds_ += seconds * 1000; }

}  // namespace platform::os
