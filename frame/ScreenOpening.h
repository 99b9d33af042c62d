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
class ScreenLayout;
class ScreenMenus;
class ScreenNotices;
class ScreenProperties;
class ScreenSteps;
class Session;
class SessionManager;
struct ScreenState;

// The opening sequence of a screen control: the container's Show (resources, control
// wrappers, layout), signing on, the company links, the screen's data sources, the access
// test and the screen's InitScreen, with the closed-UI display and the error boxes when a step
// fails; also the open and closed state of the controls. It works on the state the control
// shares with it, through the control's public members, and calls back through ScreenSteps;
// every step is guarded.
class ScreenOpening {
  public:
    // The control's other parts the opening sequence drives.
    struct Parts {
        ScreenProperties& properties;
        ScreenLayout& layout;
        ScreenMenus& menus;
        ScreenNotices& notices;
    };
    ScreenOpening(ScreenControl& screen, ScreenState& state, ScreenSteps& steps, Parts parts)
        : screen_(screen),
          state_(state),
          steps_(steps),
          properties_(parts.properties),
          layout_(parts.layout),
          menus_(parts.menus),
          notices_(parts.notices) {}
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
    ScreenState& state_;
    ScreenSteps& steps_;
    ScreenProperties& properties_;
    ScreenLayout& layout_;
    ScreenMenus& menus_;
    ScreenNotices& notices_;
};

}  // namespace qz
