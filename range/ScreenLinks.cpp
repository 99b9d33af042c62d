/*
 * Opens other screens from a range screen. DrillDownCustomer picks the customer screen and passes
 * the number on to LaunchModal, which packs keys and values into one parameter text and launches
 * the screen with the calling screen's window handle.
 */
#include "range/ScreenLinks.h"

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenLaunchTarget.h"
#include "frame/ScreenRequests.h"
#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "support/GlobalsApps.h"

namespace qz::ScreenLinks {

void DrillDownCustomer(ScreenControl& screen, const std::string& idcust) {
    if (idcust.empty()) return;
    const std::string target = screen.Connection().MenuEnabled("QZ6205") ? "QZ6205" : "AR1300";
    LaunchModal(screen, target, {"CUSTOMER"}, {idcust});
}

void LaunchModal(ScreenControl& screen, const std::string& uiId,
                 const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    // A value belongs to the key at the same position, so both lists need the same order and
    // length.
    const std::string parameters = platform::sdk::ACCPACSystemManager::PackParameters(keys, values);
    ScreenLaunchTarget launcher(screen);
    Globals::LaunchUI(uiId, parameters, launcher, true, screen.hWnd());
}

}  // namespace qz::ScreenLinks
