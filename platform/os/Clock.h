#pragma once

#include <cstdint>

#include "platform/base/DateTime.h"

namespace platform::os {

// The date and time of day, as the platform hands them out: dates yyyymmdd, times hhmmss,
// both local. Passed to whoever needs the time, so tests can fix it (FixedClock).
class Clock {
  public:
    virtual ~Clock() = default;
    virtual Date Today() const = 0;
    virtual Time Now() const = 0;
    // Milliseconds from an arbitrary start; only differences mean something.
    virtual std::int64_t TickMilliseconds() const = 0;
};

}  // namespace platform::os
