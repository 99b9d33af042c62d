// qzdesk: the headless desktop. Signs a user on, hosts one screen control and plays a script.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ControlRegistry.h"
#include "desktop/Desk.h"
#include "desktop/ErpSignOn.h"
#include "desktop/PasswordSource.h"
#include "desktop/printscreens/OrderEntryPrintScreen.h"
#include "desktop/screens/ScreenControlHost.h"
#include "desktop/testing/TestScreenControl.h"
#include "frame/ErpScreenServices.h"
#include "platform/business/BusinessRules.h"
#include "platform/erp/Installation.h"
#include "platform/os/SystemClock.h"
#include "platform/store/ViewRules.h"
#include "screens/shiporders/CreditApproverCheck.h"

int main(int argc, char** argv) {
    using namespace qz::desktop;
    DeskOptions options;
    try {
        options = ParseDeskArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "qzdesk: " << error.what() << "\n" << DeskUsage() << "\n";
        return kExitBadScript;
    }
    ControlRegistry controls;
    TestScreenControl::Register(controls);
    OrderEntryPrintScreen::Register(controls);
    // The views of the signed-on company run the business rules, with its credit approver check.
    platform::store::RuleRegistry rules;
    platform::business::RegisterBusinessRules(
        rules, {qz::MakeCreditApproverCheck(platform::erp::Installation(options.root), options.company)});
    ScreenControlHost::RegisterScreens(controls, [&rules](const DeskContext& context) {
        return qz::MakeErpScreenServices(context.root, context.ui, {}, &rules);
    });
    platform::os::SystemClock clock;
    ErpSignOn signOn(options.root, clock);
    return Desk(controls, signOn, std::cout, std::cerr).Run(options, [&options] {
        return ReadPassword("Password for " + options.user + ": ");
    });
}
