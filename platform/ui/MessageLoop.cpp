/*
 * Stores each posted action with the yield number at which it falls due, and runs the due ones on
 * each yield.
 */
#include "platform/ui/MessageLoop.h"

#include <algorithm>

namespace platform::ui {

void MessageLoop::PostAfterYields(int yields, Action action) {
    // After 5 yields, a post for 2 is due at yield 7.
    queue_.push_back({yields_ + std::max(yields, 1), std::move(action)});
}

void MessageLoop::DoEvents() {
    ++yields_;
    if (yieldHook_) yieldHook_();
    // Due actions leave the queue before the first one runs, because an action may post and so
    // change queue_.
    std::vector<Action> due;
    auto keep = queue_.begin();
    for (auto& entry : queue_) {
        if (entry.dueAt <= yields_)
            due.push_back(std::move(entry.action));
        else
            *keep++ = std::move(entry);
    }
    queue_.erase(keep, queue_.end());
    for (auto& action : due) {
        PlatformError failure;
        if (!GuardedStep("MessageLoop", action, &failure)) failures_.push_back(failure);
    }
}

int MessageLoop::RunUntilIdle(int limit) {
    int made = 0;
    // The limit ends the loop when actions keep posting new ones.
    while (!queue_.empty() && made < limit) {
        DoEvents();
        ++made;
    }
    return made;
}

}  // namespace platform::ui
