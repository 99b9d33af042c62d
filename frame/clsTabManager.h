#pragma once

#include <vector>

#include "platform/ui/Container.h"

namespace qz {

// What the tab manager asks the window system: the keys held down, the foreground window,
// and moving the focus.
class FocusWindows {
  public:
    virtual ~FocusWindows() = default;
    virtual bool TabAndShiftDown() = 0;
    virtual long ForegroundWindow() = 0;
    virtual void SetFocus(platform::ui::Control& control) = 0;
};

// Makes Shift+Tab into the screen control land on its last focusable control.
class clsTabManager {
  public:
    explicit clsTabManager(FocusWindows& windows) : windows_(windows) {}

    // Resets; without controls stays inactive and answers false.
    bool ClassConstruct(const platform::ui::Container* controls);
    // True when it moved the focus to the last stop.
    bool ProcessEnterFocus();
    bool ProcessExitFocus();
    // The last stop that is enabled, visible and a tab stop; none when there is none.
    platform::ui::Control* GetLastFocusableTabStop() const;
    bool Active() const { return active_; }

  private:
    FocusWindows& windows_;
    bool active_ = false;
    std::vector<platform::ui::Control*> stops_;
    long foreground_ = 0;
};

}  // namespace qz
