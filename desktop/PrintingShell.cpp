/*
 * Prints each request to open something and reports success without opening it. Arguments that
 * contain the object handle are replaced before printing.
 */
#include "desktop/PrintingShell.h"

#include <string>
#include <vector>

#include "desktop/JsonLine.h"

namespace qz::desktop {

namespace {

const char* TargetName(platform::os::ShellTarget target) {
    switch (target) {
        case platform::os::ShellTarget::kDocument:
            return "document";
        case platform::os::ShellTarget::kFolder:
            return "folder";
        case platform::os::ShellTarget::kAddress:
            return "address";
        case platform::os::ShellTarget::kProgram:
            return "program";
    }
    // Reached only for a value that is none of the enumerators above.
    return "document";
}

}  // namespace

platform::os::ShellResult PrintingShell::Open(const platform::os::ShellRequest& request) {
    std::vector<std::string> arguments = request.arguments;
    // The test for an empty handle is needed because an empty string is found in every argument,
    // and all of them would be replaced.
    for (std::string& argument : arguments)
        if (!objectHandle_.empty() && argument.find(objectHandle_) != std::string::npos)
            argument = "(object handle)";
    JsonLine()
        .Add("type", "event")
        .Add("event", "ShellOpen")
        .Add("target", TargetName(request.target))
        .Add("path", request.path)
        .Add("arguments", arguments)
        .WriteTo(out_);
    return {};
}

}  // namespace qz::desktop
