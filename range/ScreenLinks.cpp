#include "range/ScreenLinks.h"

#include "frame/AccpacConnection.h"
#include "frame/DesktopServices.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenLaunchTarget.h"
#include "frame/ScreenRequests.h"
#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "range/RangeModule.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsPaths.h"

namespace qz::ScreenLinks {

namespace {

constexpr long kNoLogYet = 26154;

void ShowError(ScreenControl& screen, const std::string& text) {
    screen.Connection().PutError(text);
    screen.Connection().ShowErrors();
}

}  // namespace

void OpenRunLogClick(ScreenControl& screen, const RangeModule* range) {
    const std::string& cls = screen.Constants().className;
    if (!ScreenRequests::BeforeClick(screen, "cmdOpenLog_Click")) {
        screen.Connection().ClearErrors();
        return;
    }
    platform::PlatformError failure;
    const bool opened = platform::GuardedStep(
        cls,
        [&] {
            AccpacConnection& connection = screen.Connection();
            const std::string log = range != nullptr ? range->LogFile() : std::string();
            if (log.empty() || !connection.LogExists(log) || !screen.Services().desktop) {
                ShowError(screen, ScreenRequests::Text(screen.ResApp(), kNoLogYet));
                return;
            }
            Globals::OpenInNotepad(screen.Services().desktop->Shell(),
                                   AccpacConnection::appendPath(connection.getLogPath(), log));
        },
        &failure);
    if (!opened) ShowError(screen, failure.Description());
    screen.FireAfterCtlClick(cls, "cmdOpenLog_Click");
}

void DrillDownCustomer(ScreenControl& screen, const std::string& idcust) {
    if (idcust.empty()) return;
    const std::string target = screen.Connection().MenuEnabled("QZ6205") ? "QZ6205" : "AR1300";
    LaunchModal(screen, target, {"CUSTOMER"}, {idcust});
}

void LaunchModal(ScreenControl& screen, const std::string& uiId,
                 const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    const std::string parameters = platform::sdk::ACCPACSystemManager::PackParameters(keys, values);
    ScreenLaunchTarget launcher(screen);
    Globals::LaunchUI(uiId, parameters, launcher, true, screen.hWnd());
}

}  // namespace qz::ScreenLinks
