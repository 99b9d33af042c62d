#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::erp {
class DatabaseLink;
class Session;
}  // namespace platform::erp
namespace platform::ui {
class AccpacDataSource;
}

// Application tests, view rights and screen launching of the Globals module.
namespace qz::Globals {

// True when the company's active-application list has an active entry for the code (any case)
// and, when a minimum version is given, the first such entry's version is at least the minimum
// (CompareVersions: numbers as numbers). Failures of the link are raised unchanged.
bool IsAppActive(platform::erp::DatabaseLink& link, const std::string& code,
                 const std::optional<std::string>& minimumVersion = std::nullopt);

// True when every bit of mask is set in the data source's Security.
bool HasViewRights(const platform::ui::AccpacDataSource& dataSource, std::int32_t mask);
bool CanChangeView(const platform::ui::AccpacDataSource& dataSource);  // mask 7
bool HasSecurityBit8(const platform::ui::AccpacDataSource& dataSource);
bool HasSecurityBit16(const platform::ui::AccpacDataSource& dataSource);

// What the platform's modal screen host is given to show a launched screen.
struct ModalScreenRequest {
    std::string className;
    std::string codeBase;
    std::string objectHandle;
    std::string serverName;
    std::string parameters;
    long parentWindow = 0;
    // The sign-on the object handle was issued to.
    std::int32_t signonId = 0;
};

// What LaunchUI needs of the calling screen control (and, through it, of the container).
class LaunchTarget {
  public:
    virtual ~LaunchTarget() = default;
    virtual void FireCloseSplashScreen() = 0;
    // The container's UI session, which knows the registered screens.
    virtual platform::erp::Session& UISession() = 0;
    virtual std::string ServerName() const = 0;
    virtual long hWnd() const = 0;
    virtual void FireOnLaunchObject(const std::string& className, const std::string& codeBase,
                                    const std::string& objectHandle) = 0;
    // Creates the platform's modal screen host, shows the screen, waits, closes the host and
    // answers the screen's result text.
    virtual std::string RunModalScreen(const ModalScreenRequest& request) = 0;
};

inline constexpr long kErrorLaunch = -2147221503L;  // 0x80040001

// Opens the screen registered under uiId: modal, in the platform's modal screen host over
// parentWindow (0: the control's own window), answering its result text; otherwise through the
// container's OnLaunchObject, answering "". A modal call while another modal launch runs answers
// "" at once. An unknown id or any failure raises kErrorLaunch, source "Globals.LaunchUI".
std::string LaunchUI(const std::string& uiId, const std::string& parameters, LaunchTarget& control,
                     bool modal, long parentWindow);

}  // namespace qz::Globals
