/*
 * Keeps the windowed controls of a container in tab order and, on entry with Tab and Shift held,
 * moves the focus to the last usable one. ClassConstruct must run first, and the controls must
 * outlive the manager, which keeps plain pointers to them.
 */
#include "frame/clsTabManager.h"

#include <algorithm>

#include "platform/base/PlatformError.h"

namespace qz {

namespace ui = platform::ui;

namespace {

// Controls with a window of their own: not menus, not invisible kinds, not decorations.
bool HasWindow(const ui::Control& control) {
    return control.Kind() != "Menu" && !control.IsInvisibleKind() && !control.IsDecorativeKind();
}

}  // namespace

bool clsTabManager::ClassConstruct(const ui::Container* controls) {
    active_ = false;
    stops_.clear();
    foreground_ = 0;
    if (controls == nullptr) return false;
    for (ui::Control* control : controls->Controls()) {
        // Guarded one by one, so a control that fails the test is left out and the rest are still
        // collected.
        platform::GuardedStep("clsTabManager", [&] {
            if (HasWindow(*control)) stops_.push_back(control);
        });
    }
    // Stable, so controls with equal tab indexes keep the container's order.
    std::stable_sort(stops_.begin(), stops_.end(), [](const ui::Control* a, const ui::Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    foreground_ = windows_.ForegroundWindow();
    active_ = true;
    return true;
}

bool clsTabManager::ProcessEnterFocus() {
    if (!active_ || !windows_.TabAndShiftDown()) return false;
    ui::Control* last = GetLastFocusableTabStop();
    const long foreground = windows_.ForegroundWindow();
    // The focus moves only if the foreground window is still the one last recorded; otherwise the
    // new window is recorded and the focus stays put.
    if (last != nullptr && foreground == foreground_) {
        windows_.SetFocus(*last);
        return true;
    }
    foreground_ = foreground;
    return false;
}

bool clsTabManager::ProcessExitFocus() {
    foreground_ = windows_.ForegroundWindow();
    return true;
}

ui::Control* clsTabManager::GetLastFocusableTabStop() const {
    // State is read at each call, since controls may be disabled or hidden after ClassConstruct.
    for (auto it = stops_.rbegin(); it != stops_.rend(); ++it) {
        bool focusable = false;
        platform::GuardedStep("clsTabManager", [&] {
            focusable = (*it)->EffectivelyEnabled() && (*it)->EffectivelyVisible();
        });
        if (focusable) return *it;
    }
    return nullptr;
}

}  // namespace qz
