#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/ControlRegistry.h"
#include "desktop/HostedControl.h"
#include "desktop/screens/ScreenEventsRelay.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenServices.h"

namespace platform::store {
class RuleRegistry;
}

namespace qz::desktop {

// Hosts one of the screen controls (QZ6101 to QZ6109) on the desktop: passes the container's
// calls on and relays its events. Terminate runs when the host goes.
class ScreenControlHost : public HostedControl {
  public:
    ScreenControlHost(std::unique_ptr<qz::ScreenControl> control, ContainerEvents& events);
    ~ScreenControlHost() override;

    void SetObjectHandle(const std::string& handle) override;
    void SetServerName(const std::string& name) override;
    void SetSessionID(std::int32_t id) override;
    void Show() override;
    bool UIAppIsOpen() const override;
    bool QueryCloseUIApp() override;
    void CloseUIApp() override;
    platform::ui::Container& Surface() override;
    std::pair<double, double> MinimumSize() const override;

    // The platform services a screen is given, for the desktop's context.
    using ServicesProvider = std::function<qz::ScreenServices(const DeskContext&)>;
    // The installation's platform services (qz::MakeErpScreenServices) with the desktop's own
    // shell and criteria dialog when the context has them; a screen launched modally is shown
    // by `modalScreens` (none: the launch fails) and printed as a LaunchScreen event with its
    // class and parameters.
    using ModalScreens =
        std::function<std::optional<std::string>(const qz::Globals::ModalScreenRequest&)>;
    static qz::ScreenServices DeskServices(const DeskContext& context,
                                           const platform::store::RuleRegistry* rules,
                                           ModalScreens modalScreens = {});
    // Registers every screen control under its UI id.
    static void RegisterScreens(ControlRegistry& registry, ServicesProvider services);

  private:
    ScreenEventsRelay relay_;
    std::unique_ptr<qz::ScreenControl> control_;
};

}  // namespace qz::desktop
