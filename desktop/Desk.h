#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/ControlRegistry.h"
#include "desktop/HeadlessServices.h"
#include "desktop/ScriptCommand.h"
#include "desktop/SignOnService.h"

namespace qz::desktop {

// qzdesk run --root DIR --company ID --user ID --ui UIID --script FILE
struct DeskOptions {
    std::string root;
    std::string company;
    std::string user;
    std::string uiId;
    std::string scriptPath;
};

class UsageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Exit codes of a run.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNotOpened = 1;      // no sign-on, no such UI id, the screen stayed closed
inline constexpr int kExitBadScript = 2;      // malformed or unreadable script, bad arguments
inline constexpr int kExitCommandFailed = 3;  // the script ran, and some commands failed

// The arguments after the program name; throws UsageError naming the first thing wrong.
DeskOptions ParseDeskArguments(const std::vector<std::string>& arguments);
std::string DeskUsage();

// The headless desktop: signs the user on, creates the control registered for the UI id,
// hands it the sign-on, shows it, plays the script and closes what is still open. Events,
// message boxes, dumps and command errors go to out as JSON lines; reasons for stopping
// (bad script, no sign-on) go to err as text.
class Desk {
  public:
    Desk(const ControlRegistry& controls, SignOnService& signOn, std::ostream& out,
         std::ostream& err)
        : controls_(controls), signOn_(signOn), out_(out), err_(err) {}

    // Asked for the sign-on password once the script has been checked; nullopt when there is
    // none. The password is used for the sign-on only.
    using PasswordSource = std::function<std::optional<std::string>()>;

    int Run(const DeskOptions& options, const PasswordSource& password);

  private:
    // The sign-on a control is shown with.
    struct Session {
        std::string objectHandle;
        std::int32_t signonId = 0;
    };

    int Host(const DeskOptions& options, const Session& session,
             const std::vector<ScriptCommand>& commands);
    // Creates the screen's control and shows it; nullptr, with the reason told, when it did not
    // open.
    std::unique_ptr<HostedControl> OpenControl(const DeskOptions& options, const Session& session,
                                               HeadlessServices& services);

    const ControlRegistry& controls_;
    SignOnService& signOn_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace qz::desktop
