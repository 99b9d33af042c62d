#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"

namespace platform::ui {

// The desktop's message loop as the screens see it: work is posted, and runs when the code
// yields (DoEvents). Headless, a test posts a click to happen in the middle of a long run.
class MessageLoop {
  public:
    using Action = std::function<void()>;

    // Runs in the next DoEvents.
    void Post(Action action) { PostAfterYields(1, std::move(action)); }
    // Runs in the yields-th DoEvents from now (1: the next one); fewer than 1 counts as 1.
    void PostAfterYields(int yields, Action action);
    // One yield: runs every action that is due now, in the order posted. Actions posted while
    // they run wait for a later yield. A failing action is recorded and the others still run.
    void DoEvents();
    // Yields until nothing is left to run (at most `limit` yields); returns the yields made.
    int RunUntilIdle(int limit = 10000);

    int Pending() const { return static_cast<int>(queue_.size()); }
    long Yields() const { return yields_; }
    const std::vector<PlatformError>& Failures() const { return failures_; }
    void ClearFailures() { failures_.clear(); }
    // Runs at the start of every DoEvents, before the posted work (a desktop with an event
    // loop of its own lets it run there).
    void SetYieldHook(Action hook) { yieldHook_ = std::move(hook); }

  private:
    struct Entry {
        long dueAt;
        Action action;
    };
    std::vector<Entry> queue_;
    long yields_ = 0;
    std::vector<PlatformError> failures_;
    Action yieldHook_;
};

}  // namespace platform::ui
