/*
 * Answers whether an application is active and which rights a data source grants, and opens other
 * screens by their id. LaunchUI guards against nested modal launches and turns failures into one
 * error, while Launch does the work: it looks the screen up, prepares a ticket and hands it either
 * to the container's event or to the modal host. The running flag is shared by all callers in the
 * program.
 */
#include "support/GlobalsApps.h"

#include <strings.h>

#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Session.h"
#include "platform/ui/AccpacDataSource.h"
#include "support/GlobalsText.h"

namespace qz::Globals {
namespace {

// Set while a modal launch runs; lives as long as the program.
bool& ModalLaunchRunning() {
    // A function-level static returned by reference, so LaunchUI can both test and set the same
    // flag.
    static bool running = false;
    return running;
}

[[noreturn]] void LaunchError(const std::string& uiId) {
    throw platform::PlatformError(kErrorLaunch, "Globals.LaunchUI",
                                  "Internal error.\r\nCannot start \"" + uiId + "\"!");
}

std::string Launch(const std::string& uiId, const std::string& parameters, LaunchTarget& control,
                   bool modal, long parentWindow) {
    // Fired before the id is looked up, so the splash screen is told to close even when the launch
    // then fails.
    control.FireCloseSplashScreen();
    platform::erp::Session& session = control.UISession();
    if (!session.LookupUI(uiId)) LaunchError(uiId);
    platform::erp::LaunchTicket ticket = session.PrepareLaunch(uiId, parameters);
    if (!modal) {
        control.FireOnLaunchObject(ticket.className, ticket.codeBase, ticket.objectHandle);
        return {};
    }
    ModalScreenRequest request{
        ticket.className,     ticket.codeBase, ticket.objectHandle,
        control.ServerName(), parameters,      parentWindow == 0 ? control.hWnd() : parentWindow};
    request.signonId = session.SignonID();
    return control.RunModalScreen(request);
}

}  // namespace

bool IsAppActive(platform::erp::DatabaseLink& link, const std::string& code,
                 const std::optional<std::string>& minimumVersion) {
    for (const auto& application : link.ActiveApplications()) {
        if (!application.active || strcasecmp(application.code.c_str(), code.c_str()) != 0)
            continue;
        // The first active entry with the code decides. With active entries at versions 6 and 7 in
        // that order and a minimum of 7, the answer is false; inactive entries are passed over.
        return !minimumVersion || CompareVersions(application.version, *minimumVersion) >= 0;
    }
    return false;
}

bool HasViewRights(const platform::ui::AccpacDataSource& dataSource, std::int32_t mask) {
    auto security = static_cast<std::int32_t>(dataSource.Security());
    // All bits must be present, not just one: security 5 with mask 7 gives 5 and fails, while 15
    // gives 7 and passes. A mask of 0 is always met.
    return (security & mask) == mask;
}

bool CanChangeView(const platform::ui::AccpacDataSource& dataSource) {
    return HasViewRights(dataSource, 7);
}
bool HasSecurityBit8(const platform::ui::AccpacDataSource& dataSource) {
    return HasViewRights(dataSource, 8);
}
bool HasSecurityBit16(const platform::ui::AccpacDataSource& dataSource) {
    return HasViewRights(dataSource, 16);
}

std::string LaunchUI(const std::string& uiId, const std::string& parameters, LaunchTarget& control,
                     bool modal, long parentWindow) {
    bool& running = ModalLaunchRunning();
    if (modal) {
        // The flag belongs to the outer launch, so this exit leaves it set. Launches that are not
        // modal neither test nor set it.
        if (running) return {};
        running = true;
    }
    try {
        std::string result = Launch(uiId, parameters, control, modal, parentWindow);
        if (modal) running = false;
        return result;
    } catch (...) {
        // The flag has to be cleared on this path too, or every later modal call would answer ""
        // without opening anything. The original exception, whatever its type, is replaced by the
        // launch error.
        if (modal) running = false;
        LaunchError(uiId);
    }
}

}  // namespace qz::Globals
