#include "frame/ScreenLaunchTarget.h"

#include <optional>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenProperties.h"
#include "platform/base/PlatformError.h"

namespace qz {

namespace {

constexpr const char* kSource = "ScreenLaunchTarget";

}  // namespace

void ScreenLaunchTarget::FireCloseSplashScreen() { control_.FireCloseSplashScreen(); }

platform::erp::Session& ScreenLaunchTarget::UISession() {
    // Stays null when the connection, its session or the platform session behind it is absent, so
    // one test covers all three.
    platform::erp::Session* session = nullptr;
    if (control_.HasConnection() && control_.Connection().Session())
        session = control_.Connection().Session()->Platform();
    if (session == nullptr)
        throw platform::PlatformError(platform::errors::kObjectMissing, kSource,
                                      "The screen holds no session.");
    return *session;
}

std::string ScreenLaunchTarget::ServerName() const { return control_.Properties().ServerName(); }

long ScreenLaunchTarget::hWnd() const { return control_.hWnd(); }

void ScreenLaunchTarget::FireOnLaunchObject(const std::string& className,
                                            const std::string& codeBase,
                                            const std::string& objectHandle) {
    control_.FireOnLaunchObject(className, codeBase, objectHandle);
}

std::string ScreenLaunchTarget::RunModalScreen(const Globals::ModalScreenRequest& request) {
    // Stays unset without desktop services. An empty string from the host still counts as a result
    // and is returned.
    std::optional<std::string> result;
    if (control_.Services().desktop) result = control_.Services().desktop->RunModalScreen(request);
    if (!result)
        throw platform::PlatformError(platform::errors::kObjectMissing, kSource,
                                      "The host shows no other screens.");
    return *result;
}

}  // namespace qz
