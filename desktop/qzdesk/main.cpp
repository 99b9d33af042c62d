// qzdesk: the headless desktop. Signs a user on, hosts one screen control and plays a script.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ControlRegistry.h"
#include "desktop/Desk.h"
#include "desktop/ErpSignOn.h"
#include "desktop/PasswordSource.h"
#include "desktop/screens/ScreenControlHost.h"
#include "desktop/testing/TestScreenControl.h"
#include "frame/ErpScreenServices.h"
#include "platform/os/SystemClock.h"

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
    ScreenControlHost::RegisterScreens(controls, [](const DeskContext& context) {
        return qz::MakeErpScreenServices(context.root, context.ui);
    });
    platform::os::SystemClock clock;
    ErpSignOn signOn(options.root, clock);
    return Desk(controls, signOn, std::cout, std::cerr).Run(options, [&options] {
        return ReadPassword("Password for " + options.user + ": ");
    });
}
