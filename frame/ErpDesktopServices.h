#pragma once

#include <functional>
#include <memory>

#include "frame/DesktopServices.h"
#include "platform/os/Shell.h"
#include "platform/os/WindowSystem.h"

namespace qz {

// The desktop services bound to the platform stand-ins: the session's property store, help
// folder, customisation profiles and print set-up, with the shell, window system, focus and
// Customize box the host hands in (none owned but the shell; each must outlive the controls).
// The host window is taken to be in its normal state. A screen launched modally is shown by
// the modal screen host the desktop sets (none by default).
class ErpDesktopServices : public DesktopServices {
  public:
    // Shows the screen of the request and answers its result text; none when it shows no
    // screen of that class.
    using ModalScreenHost =
        std::function<std::optional<std::string>(const Globals::ModalScreenRequest&)>;

    ErpDesktopServices(std::shared_ptr<platform::os::Shell> shell,
                       platform::os::WindowSystem windows,
                       platform::sdk::CustomizeBoxService* customizeBox = nullptr,
                       FocusWindows* focus = nullptr);

    platform::os::Shell& Shell() override { return *shell_; }
    const platform::os::WindowSystem& Windows() override { return windows_; }
    FocusWindows* Focus() override { return focus_; }
    platform::sdk::CustomizeBoxService* CustomizeBox() override { return customizeBox_; }
    HostWindowState HostWindow(long) override { return HostWindowState::Normal; }
    void SetModalScreenHost(ModalScreenHost host) { modalScreenHost_ = std::move(host); }
    std::optional<std::string> RunModalScreen(const Globals::ModalScreenRequest& request) override {
        return modalScreenHost_ ? modalScreenHost_(request) : std::nullopt;
    }

    std::optional<std::string> GetSavedProperty(Session& session, const std::string& programId,
                                                const std::string& keyword) override;
    void PutSavedProperty(Session& session, const std::string& programId,
                          const std::string& keyword, const std::string& value) override;
    void DeleteSavedProperty(Session& session, const std::string& programId,
                             const std::string& keyword) override;
    std::string HelpFolder(Session& session) override;
    std::vector<std::string> HiddenControlNames(Session& session, const std::string& key,
                                                const std::string& profile) override;
    bool PrintSetupSuppressed(Session& session) override;
    bool RunPrintSetup(Session& session, const std::string& programId, long parentWindow) override;

  private:
    std::shared_ptr<platform::os::Shell> shell_;
    platform::os::WindowSystem windows_;
    platform::sdk::CustomizeBoxService* customizeBox_;
    FocusWindows* focus_;
    ModalScreenHost modalScreenHost_;
};

}  // namespace qz
