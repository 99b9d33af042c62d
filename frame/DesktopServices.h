#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::os {
class Shell;
class WindowSystem;
}  // namespace platform::os
namespace platform::sdk {
class CustomizeBoxService;
}  // namespace platform::sdk

namespace qz::Globals {
struct ModalScreenRequest;
}

namespace qz {

class Session;
class FocusWindows;

// What the layout, the menus, the help and web commands and the forms reach beyond the session
// interface: the shell, the window system, the focus, the Customize box, and the session's
// saved properties, help folder, customisation profiles and print set-up.
// Session-bound calls may throw platform::PlatformError; the callers catch.
class DesktopServices {
  public:
    virtual ~DesktopServices() = default;

    virtual platform::os::Shell& Shell() = 0;
    virtual const platform::os::WindowSystem& Windows() = 0;
    // Keys held down, the foreground window and the focus; none when the desktop offers none.
    virtual FocusWindows* Focus() { return nullptr; }
    // Shows a screen that a screen launches modally and answers its result text; none when
    // the host shows no other screens.
    virtual std::optional<std::string> RunModalScreen(const Globals::ModalScreenRequest&) {
        return std::nullopt;
    }
    // None when the desktop offers no Customize box.
    virtual platform::sdk::CustomizeBoxService* CustomizeBox() = 0;
    enum class HostWindowState { Normal, Minimized, Maximized, NotFound };
    // The state of the top-level window that holds the control's window.
    virtual HostWindowState HostWindow(long controlWindow) = 0;

    // The user's saved property under both program keys set to programId; none when absent.
    virtual std::optional<std::string> GetSavedProperty(Session& session,
                                                        const std::string& programId,
                                                        const std::string& keyword) = 0;
    virtual void PutSavedProperty(Session& session, const std::string& programId,
                                  const std::string& keyword, const std::string& value) = 0;
    virtual void DeleteSavedProperty(Session& session, const std::string& programId,
                                     const std::string& keyword) = 0;

    // Ends with the path separator.
    virtual std::string HelpFolder(Session& session) = 0;
    virtual std::vector<std::string> HiddenControlNames(Session& session, const std::string& key,
                                                        const std::string& profile) = 0;
    virtual bool PrintSetupSuppressed(Session& session) = 0;
    // Shows the print set-up of the program over the window; keeps the settings when confirmed
    // and answers whether they were.
    virtual bool RunPrintSetup(Session& session, const std::string& programId,
                               long parentWindow) = 0;
};

}  // namespace qz
