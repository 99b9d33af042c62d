/*
 * Stands in for the desktop around a screen during a test: saved properties go into a map, shell
 * requests are recorded and focus changes are noted, so no real window is touched. One object
 * plays both roles, because Focus() hands back the object itself. Tests set the public fields to
 * steer the answers, run the code under test and then read the recordings from the same fields.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/DesktopServices.h"
#include "frame/clsTabManager.h"
#include "platform/base/PlatformError.h"
#include "platform/os/RecordingShell.h"
#include "platform/os/WindowSystem.h"

namespace qz::testing {

// The desktop services with saved properties in a map, a recording shell and a 1920 x 1080
// screen; each session-bound call can be made to fail.
struct FakeDesktop : DesktopServices, FocusWindows {
    platform::os::RecordingShell shell;
    platform::os::WindowSystem windows;
    std::map<std::string, std::string> saved;  // "program/keyword" -> value
    std::vector<std::string> debugLines;
    HostWindowState hostState = HostWindowState::Normal;
    bool shellThrows = false;
    std::string helpFolder = "/help/";
    std::vector<std::string> hidden;
    int customizeBoxRequests = 0;
    std::vector<std::string> printSetups;
    bool tabAndShift = false;
    long foreground = 1;
    platform::ui::Control* focused = nullptr;

    FakeDesktop() {
        // The sink holds a pointer to this object, so the fake has to stay at the address where it
        // was built.
        windows.SetDebugSink([this](std::string_view text) { debugLines.emplace_back(text); });
    }

    platform::os::Shell& Shell() override {
        // The flag is read at each call, so a test can switch the failure on or off midway.
        if (shellThrows) throw platform::PlatformError(5, "Shell", "The shell is not available.");
        return shell;
    }
    const platform::os::WindowSystem& Windows() override { return windows; }
    FocusWindows* Focus() override { return this; }
    platform::sdk::CustomizeBoxService* CustomizeBox() override {
        // Counted although no service is handed out, so a test can still tell that one was asked
        // for.
        ++customizeBoxRequests;
        return nullptr;
    }
    HostWindowState HostWindow(long) override { return hostState; }
    std::optional<std::string> GetSavedProperty(Session&, const std::string& program,
                                                const std::string& keyword) override {
        const auto it = saved.find(program + "/" + keyword);
        // A missing key gives nullopt while a saved empty text comes back as "", which callers
        // must be able to tell apart. Reading with saved[key] would add the key and upset tests
        // that count entries.
        if (it == saved.end()) return std::nullopt;
        return it->second;
    }
    void PutSavedProperty(Session&, const std::string& program, const std::string& keyword,
                          const std::string& value) override {
        saved[program + "/" + keyword] = value;
    }
    void DeleteSavedProperty(Session&, const std::string& program,
                             const std::string& keyword) override {
        saved.erase(program + "/" + keyword);
    }
    std::string HelpFolder(Session&) override { return helpFolder; }
    std::vector<std::string> HiddenControlNames(Session&, const std::string&,
                                                const std::string&) override {
        return hidden;
    }
    bool PrintSetupSuppressed(Session&) override { return false; }
    bool RunPrintSetup(Session&, const std::string& program, long) override {
        printSetups.push_back(program);
        return true;
    }

    bool TabAndShiftDown() override { return tabAndShift; }
    long ForegroundWindow() override { return foreground; }
    // Only the address is kept, so it must not be used once the screen that owns the control is
    // gone.
    void SetFocus(platform::ui::Control& control) override { focused = &control; }
};

}  // namespace qz::testing
