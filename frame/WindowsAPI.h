#pragma once

#include <cstdint>
#include <string>

#include "platform/os/FileVersion.h"
#include "platform/os/WindowSystem.h"
#include "platform/ui/Form.h"

// Window-system helpers the forms share: task-bar refresh, file versions, the virtual screen
// size and debugger output.
namespace qz::WindowsAPI {

// When the form is shown in the task bar, hides it, assigns its caption to itself and shows it
// again, so the task bar picks up its caption and icon. Errors are cleared.
void RefreshTaskbarEntry(platform::ui::Form& form, bool showInTaskbar);
platform::os::FileVersion GetFileVersion(const std::string& path);
// The whole virtual desktop in twips.
std::int32_t VirtualScreenWidth(const platform::os::WindowSystem& windows);
std::int32_t VirtualScreenHeight(const platform::os::WindowSystem& windows);
void DebugOutput(const platform::os::WindowSystem& windows, const std::string& text);

}  // namespace qz::WindowsAPI
