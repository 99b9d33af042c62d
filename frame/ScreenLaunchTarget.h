#pragma once

#include <string>

#include "support/GlobalsApps.h"

namespace qz {

class ScreenControl;

// A screen control as Globals::LaunchUI needs it: its container events, its session, its
// window and the host's modal screen display.
class ScreenLaunchTarget : public Globals::LaunchTarget {
  public:
    explicit ScreenLaunchTarget(ScreenControl& control) : control_(control) {}

    void FireCloseSplashScreen() override;
    // Fails when the screen holds no open session.
    platform::erp::Session& UISession() override;
    std::string ServerName() const override;
    long hWnd() const override;
    void FireOnLaunchObject(const std::string& className, const std::string& codeBase,
                            const std::string& objectHandle) override;
    // Fails when the host shows no other screens.
    std::string RunModalScreen(const Globals::ModalScreenRequest& request) override;

  private:
    ScreenControl& control_;
};

}  // namespace qz
