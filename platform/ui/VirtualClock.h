#pragma once

#include <vector>

namespace platform::ui {

class Timer;

// Time as the timers see it: it moves only when Advance is called, so timer tests do not
// depend on the real clock. Timers register themselves; the clock must outlive them.
class VirtualClock {
  public:
    long long NowMs() const { return nowMs_; }
    // Moves time on by `ms`, firing every due timer in time order (a timer fires once per
    // interval that passes).
    void Advance(long long ms);

    void Register(Timer& timer);
    void Unregister(Timer& timer);
    // The timer's interval or enabled state changed: it next fires one interval from now.
    void Restart(Timer& timer);

  private:
    struct Entry {
        Timer* timer;
        long long dueMs;
    };
    Entry* Find(Timer& timer);
    std::vector<Entry> entries_;
    long long nowMs_ = 0;
};

}  // namespace platform::ui
