// qzdesk: the headless desktop. Signs a user on, hosts one screen control and plays a script.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ControlRegistry.h"
#include "desktop/Desk.h"
#include "desktop/ErpSignOn.h"
#include "desktop/PasswordSource.h"
#include "desktop/erpscreens/RecordScreen.h"
#include "desktop/erpscreens/ShipToLocationsScreen.h"
#include "desktop/printscreens/OrderEntryPrintScreen.h"
#include "desktop/qt/OpenCommand.h"
#include "desktop/screens/ScreenControlHost.h"
#include "desktop/testing/TestScreenControl.h"
#include "frame/CreditApproverCheck.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/os/SystemClock.h"
#include "platform/store/ViewRules.h"

namespace {

// The controls qzdesk hosts. The views of the signed-on company run the business rules, with its
// credit approver check; the rules must outlive the controls.
void RegisterControls(qz::desktop::ControlRegistry& controls, platform::store::RuleRegistry& rules,
                      const std::string& root, const std::string& company) {
    using namespace qz::desktop;
    TestScreenControl::Register(controls);
    OrderEntryPrintScreen::Register(controls);
    RecordScreen::Register(controls);
    ShipToLocationsScreen::Register();
    platform::business::RegisterBusinessRules(
        rules, {qz::MakeCreditApproverCheck(platform::erp::Installation(root), company)});
    ScreenControlHost::RegisterScreens(controls, [&rules](const DeskContext& context) {
        // A screen launched modally opens as the stand-in of its class.
        return ScreenControlHost::DeskServices(
            context, &rules, [context](const qz::Globals::ModalScreenRequest& request) {
                if (auto shown = RecordScreen::RunModal(request, context)) return shown;
                return OrderEntryPrintScreen::RunModal(request, context);
            });
    });
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qz::desktop;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    platform::store::RuleRegistry rules;
    if (!arguments.empty() && arguments[0] == "open") {
        return qt::RunOpenCommand(arguments,
                                  [&rules](ControlRegistry& controls, const qt::OpenOptions& open) {
                                      RegisterControls(controls, rules, open.root, open.company);
                                  });
    }
    DeskOptions options;
    try {
        options = ParseDeskArguments(arguments);
    } catch (const UsageError& error) {
        std::cerr << "qzdesk: " << error.what() << "\n" << DeskUsage() << "\n";
        return kExitBadScript;
    }
    ControlRegistry controls;
    RegisterControls(controls, rules, options.root, options.company);
    platform::os::SystemClock clock;
    ErpSignOn signOn(options.root, clock);
    return Desk(controls, signOn, std::cout, std::cerr).Run(options, [&options] {
        return ReadPassword("Password for " + options.user + ": ");
    });
}
