/*
 * Passes version, screen size and debugger requests straight to the platform layer; only the
 * task-bar refresh has steps of its own.
 */
#include "frame/WindowsAPI.h"

#include "platform/base/PlatformError.h"

namespace qz::WindowsAPI {

void RefreshTaskbarEntry(platform::ui::Form& form, bool showInTaskbar) {
    if (!showInTaskbar) return;
    // The three calls share one guarded step, so an error in one skips those after it and does not
    // reach the caller.
    platform::GuardedStep("WindowsAPI", [&] {
        form.Hide();
        form.SetCaption(form.Caption());
        form.Show();
    });
}

platform::os::FileVersion GetFileVersion(const std::string& path) {
    return platform::os::GetFileVersion(path);
}

std::int32_t VirtualScreenWidth(const platform::os::WindowSystem& windows) {
    return windows.VirtualScreenWidth();
}

std::int32_t VirtualScreenHeight(const platform::os::WindowSystem& windows) {
    return windows.VirtualScreenHeight();
}

void DebugOutput(const platform::os::WindowSystem& windows, const std::string& text) {
    windows.DebugOutput(text);
}

}  // namespace qz::WindowsAPI
