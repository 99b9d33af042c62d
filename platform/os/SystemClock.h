#pragma once

#include "platform/os/Clock.h"

namespace platform::os {

// The machine's clock in its local time zone.
class SystemClock : public Clock {
  public:
    Date Today() const override;
    Time Now() const override;
    std::int64_t TickMilliseconds() const override;
};

}  // namespace platform::os
