#pragma once

#include <cstdint>

#include "platform/os/Clock.h"

namespace platform::os {

// A clock that shows what it is told and moves only when told to. The date must be valid.
class FixedClock : public Clock {
  public:
    FixedClock(Date date, Time time) { Set(date, time); }

    Date Today() const override;
    Time Now() const override;
    std::int64_t TickMilliseconds() const override { return milliseconds_; }

    void Set(Date date, Time time);
    // Moves on (or back) by whole seconds, crossing midnight into the next or previous day.
    void Advance(std::int64_t seconds);

  private:
    std::int64_t milliseconds_ = 0;  // since 1970-01-01 00:00:00
};

}  // namespace platform::os
