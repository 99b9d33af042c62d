#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/ControlRegistry.h"
#include "desktop/CriteriaDialog.h"
#include "desktop/Desk.h"
#include "desktop/SignOnService.h"
#include "desktop/qt/QtServices.h"
#include "desktop/qt/ScreenWindow.h"
#include "desktop/qt/WindowEvents.h"

namespace qz::desktop::qt {

// qzdesk open --root DIR --company ID --user ID --ui UIID
struct OpenOptions {
    std::string root;
    std::string company;
    std::string user;
    std::string uiId;
};

// The arguments after the program name; throws UsageError naming the first thing wrong.
OpenOptions ParseOpenArguments(const std::vector<std::string>& arguments);
std::string OpenUsage();

// The desktop in a window: signs the user on, creates the control registered for the UI id,
// hands it the sign-on, shows it and puts it in a ScreenWindow. When the desk goes, a control
// still open is closed with CloseUIApp and the user is signed off. Needs a QApplication.
class WindowDesk {
  public:
    using PasswordSource = std::function<std::optional<std::string>()>;

    WindowDesk(const ControlRegistry& controls, SignOnService& signOn, std::ostream& err);
    ~WindowDesk();
    WindowDesk(const WindowDesk&) = delete;
    WindowDesk& operator=(const WindowDesk&) = delete;

    // False when the screen did not open; the reason went to err.
    bool Open(const OpenOptions& options, const PasswordSource& password);

    ScreenWindow* Window() const { return window_.get(); }
    HostedControl* Control() const { return control_.get(); }
    QtServices& Services() { return services_; }
    // Why Open failed, as told on err.
    const std::string& LastFailure() const { return lastFailure_; }

  private:
    bool Host(const OpenOptions& options, const std::string& objectHandle, std::int32_t signonId);
    bool Fail(const std::string& reason);

    const ControlRegistry& controls_;
    SignOnService& signOn_;
    std::ostream& err_;
    QtServices services_;
    WindowEvents events_;
    CriteriaDialog criteria_{services_.Ui()};
    std::unique_ptr<HostedControl> control_;
    std::unique_ptr<ScreenWindow> window_;
    std::optional<std::int32_t> signonId_;
    std::string lastFailure_;
};

}  // namespace qz::desktop::qt
