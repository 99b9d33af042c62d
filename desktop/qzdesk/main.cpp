// qzdesk: the headless desktop. Signs a user on, hosts one screen control and plays a script.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ControlRegistry.h"
#include "desktop/Desk.h"
#include "desktop/ErpSignOn.h"
#include "desktop/PasswordSource.h"
#include "desktop/deskcontrols/DeskControls.h"
#include "desktop/qt/OpenCommand.h"
#include "platform/os/SystemClock.h"
#include "platform/store/ViewRules.h"

int main(int argc, char** argv) {
    using namespace qz::desktop;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Declared ahead of the registry and used by both ways of starting, because the registered
    // controls are given this object by reference and it has to outlive them.
    platform::store::RuleRegistry rules;
    // The word "open" selects the window desktop, and the whole argument list, that word included,
    // goes on to RunOpenCommand.
    if (!arguments.empty() && arguments[0] == "open") {
        return qt::RunOpenCommand(
            arguments, [&rules](ControlRegistry& controls, const qt::OpenOptions& open) {
                RegisterDeskControls(controls, rules, open.root, open.company);
            });
    }
    DeskOptions options;
    try {
        // Wrong arguments end the program here, before a control is registered or a sign-on is
        // tried.
        options = ParseDeskArguments(arguments);
    } catch (const UsageError& error) {
        std::cerr << "qzdesk: " << error.what() << "\n" << DeskUsage() << "\n";
        return kExitBadScript;
    }
    ControlRegistry controls;
    RegisterDeskControls(controls, rules, options.root, options.company);
    platform::os::SystemClock clock;
    ErpSignOn signOn(options.root, clock);
    // The password comes from a callback, so the prompt appears only if and when Run asks for it.
    return Desk(controls, signOn, std::cout, std::cerr).Run(options, [&options] {
        return ReadPassword("Password for " + options.user + ": ");
    });
}
