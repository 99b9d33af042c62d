/*
 * Holds the hosted surface's size, colours and enabled state, and announces changes by name once
 * they are stored. Size and SetEnabled stay silent when nothing changes, while the colour setters
 * and Refresh notify on every call.
 */
#include "platform/ui/UserControl.h"

#include "platform/base/PlatformError.h"

namespace platform::ui {

namespace {
long NextWindowHandle() {
    static long next = 0x10000;
    // The first handle is 0x10004 and each later one is 4 higher, so controls in one process get
    // distinct values.
    return next += 4;
}
}  // namespace

UserControl::UserControl(std::string name)
    : Container(std::move(name)), hWnd_(NextWindowHandle()) {}

void UserControl::Size(double width, double height) {
    if (width < 0 || height < 0) {
        throw PlatformError(errors::kInvalidCall, Name(),
                            "A size cannot be negative (" + Name() + ").");
    }
    // Also stops a resize handler that sets the same size from calling itself endlessly.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    NotifySelf("Size");
    if (OnResize) OnResize();
}

void UserControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    NotifySelf("Enabled");
}

void UserControl::SetBackColor(std::uint32_t colour) {
    backColor_ = colour;
    NotifySelf("BackColor");
}

void UserControl::SetForeColor(std::uint32_t colour) {
    foreColor_ = colour;
    NotifySelf("ForeColor");
}

void UserControl::Refresh() {
    ++refreshes_;
    NotifySelf("Refresh");
}

}  // namespace platform::ui
