#pragma once

#include <memory>
#include <string>

namespace platform {
class PlatformError;
}
namespace platform::sdk {
class ACCPACControl;
}
namespace platform::ui {
class AccpacDataSource;
class Control;
}  // namespace platform::ui

namespace qz {

class ScreenControl;
class Session;
class SessionManager;

// The opening sequence of a screen control: the container's Show (resources, control
// wrappers, layout), signing on, the company links, the screen's data sources, the access
// test and the screen's InitScreen, with the closed-UI display and the error boxes when a step
// fails; also the open and closed state of the controls. It works on the state of the control
// it belongs to and calls its screen hooks; every step is guarded.
class ScreenOpening {
  public:
    explicit ScreenOpening(ScreenControl& screen) : screen_(screen) {}
    ScreenOpening(const ScreenOpening&) = delete;
    ScreenOpening& operator=(const ScreenOpening&) = delete;

    void Show();
    void OpenUIApp();
    void OpenSession();
    // True when the opening failed (and the screen was closed again).
    bool OpenScreen();
    void InitCompanyLinks();
    // The standard access test: the administrator right, else the screen's security resource.
    bool CheckAccessRight();
    bool RunInitScreen();
    void EnableUI(bool open);
    void BindDataSource(platform::ui::AccpacDataSource& dataSource, bool readOnly);
    std::shared_ptr<SessionManager> NewSessionManager();

  private:
    // Resources, wrappers and layout before the first opening; false when the screen shows
    // the closed display instead.
    bool PrepareFirstShow();
    void BuildWrapperCollections();
    void AddToWrapperCollections(platform::ui::Control& child);
    void OpenOnSession();
    bool ReloadResourcesForSession();
    void FailOpening(const platform::PlatformError& failure, bool links, bool dataSources,
                     bool right);
    void ForgetSession(bool close);
    std::shared_ptr<Session> CreateSession();
    void ShowErrorBox(const std::string& text, long helpContext);
    void SetAppControlsState(bool state);
    void SetClosedControlsState(bool state);
    void ApplyControlState(platform::sdk::ACCPACControl& wrapper, bool state);

    ScreenControl& screen_;
};

}  // namespace qz
