/*
 * Keeps a due time for each registered timer. Advance repeatedly picks the earliest running one
 * not past its target, moves the time to it and fires it, so a handler reads the moment it was
 * due.
 */
#include "platform/ui/VirtualClock.h"

#include <algorithm>

#include "platform/ui/Timer.h"

namespace platform::ui {

VirtualClock::Entry* VirtualClock::Find(Timer& timer) {
    for (auto& entry : entries_) {
        if (entry.timer == &timer) return &entry;
    }
    return nullptr;
}

void VirtualClock::Register(Timer& timer) {
    if (Find(timer) == nullptr) entries_.push_back({&timer, nowMs_ + timer.Interval()});
}

void VirtualClock::Unregister(Timer& timer) {
    std::erase_if(entries_, [&timer](const Entry& e) { return e.timer == &timer; });
}

void VirtualClock::Restart(Timer& timer) {
    if (Entry* entry = Find(timer)) entry->dueMs = nowMs_ + timer.Interval();
}

void VirtualClock::Advance(long long ms) {
    const long long target = nowMs_ + std::max(ms, 0LL);
    for (;;) {
        Entry* next = nullptr;
        for (auto& entry : entries_) {
            if (!entry.timer->Running() || entry.dueMs > target) continue;
            // On equal due times the timer registered first wins.
            if (next == nullptr || entry.dueMs < next->dueMs) next = &entry;
        }
        if (next == nullptr) break;
        nowMs_ = next->dueMs;
        // Moved on before firing, so a Restart in the handler has the last word. With interval
        // 100, Advance(250) from 0 fires at 100 and 200 and leaves 300 due.
        next->dueMs += next->timer->Interval();
        Timer* timer = next->timer;  // the handler may add or remove timers
        timer->Fire();
    }
    nowMs_ = target;
}

}  // namespace platform::ui
