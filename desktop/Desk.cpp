/*
 * Checks the command line, then runs one screen from a script. Run goes from the cheap checks to
 * the costly ones: script, UI id, password, sign-on. Host then owns the services and the control
 * while ScriptDriver plays the commands, and OpenControl creates the control both at the start and
 * whenever the driver asks for a reopen. Each stage that fails picks the exit code, and a session
 * that was signed on is signed off after Host returns.
 */
#include "desktop/Desk.h"

#include <map>
#include <optional>

#include "desktop/HeadlessServices.h"
#include "desktop/JsonLine.h"
#include "desktop/ScriptDriver.h"
#include "desktop/ScriptParser.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/ResourceModule.h"
#include "platform/os/FileSystem.h"

namespace qz::desktop {

namespace {

// Parsing and the check for missing options share this table, so a new option needs one entry
// here. Its sorted order decides which missing option is named first: --company before --root.
const std::map<std::string, std::string DeskOptions::*>& OptionFields() {
    static const std::map<std::string, std::string DeskOptions::*> fields = {
        {"--root", &DeskOptions::root},
        {"--company", &DeskOptions::company},
        {"--user", &DeskOptions::user},
        {"--ui", &DeskOptions::uiId},
        {"--script", &DeskOptions::scriptPath}};
    return fields;
}

}  // namespace

std::string DeskUsage() {
    return "usage: qzdesk run --root DIR --company ID --user ID --ui UIID --script FILE\n"
           "       qzdesk open --root DIR --company ID --user ID --ui UIID   (in a window)\n"
           "The password comes from the environment variable QZ_PASSWORD or a prompt.";
}

DeskOptions ParseDeskArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0] != "run") throw UsageError("the command must be run");
    DeskOptions options;
    // Options and values come in pairs after the command, hence the step of two. A repeated option
    // overwrites the earlier value, and the word after an option is taken as its value even if it
    // starts with dashes.
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        auto field = OptionFields().find(arguments[i]);
        if (field == OptionFields().end()) {
            throw UsageError("unknown option " + arguments[i]);
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            throw UsageError(arguments[i] + " needs a value");
        }
        options.*(field->second) = arguments[i + 1];
    }
    for (const auto& [name, field] : OptionFields()) {
        if ((options.*field).empty()) throw UsageError(name + " is missing");
    }
    return options;
}

int Desk::Run(const DeskOptions& options, const PasswordSource& password) {
    std::optional<std::string> script = platform::os::ReadWholeFile(options.scriptPath);
    if (!script) {
        err_ << "qzdesk: the script " << options.scriptPath << " cannot be read\n";
        return kExitBadScript;
    }
    std::vector<ScriptCommand> commands;
    try {
        commands = ScriptParser::Parse(*script);
    } catch (const ScriptError& error) {
        err_ << "qzdesk: script " << options.scriptPath << ", " << error.what() << "\n";
        return kExitBadScript;
    }
    // Tested before the password is asked for, so nobody is prompted for a screen that cannot be
    // created.
    if (!controls_.Has(options.uiId)) {
        err_ << "qzdesk: no screen control is registered for the UI id " << options.uiId << "\n";
        return kExitNotOpened;
    }
    std::optional<std::string> secret = password();
    if (!secret) {
        err_ << "qzdesk: no password: set QZ_PASSWORD or run from a terminal\n";
        return kExitNotOpened;
    }
    platform::erp::SignOnTicket ticket;
    try {
        ticket = signOn_.SignOn(options.company, options.user, *secret);
    } catch (...) {
        err_ << "qzdesk: sign-on failed: " << platform::CurrentError("qzdesk").Description()
             << "\n";
        return kExitNotOpened;
    }
    // The observer captures this desk, so an empty one replaces it once Host has returned.
    platform::erp::ResourceModule::ObserveMissingTexts(
        [this](const std::string& module, int number) {
            JsonLine()
                .Add("type", "event")
                .Add("event", "TextMissing")
                .Add("module", module)
                .Add("number", std::int64_t{number})
                .WriteTo(out_);
        });
    int code = Host(options, {ticket.objectHandle, ticket.signonId}, commands);
    platform::erp::ResourceModule::ObserveMissingTexts({});
    // The exit code is already settled here, so the outcome of the sign-off does not change it.
    platform::GuardedStep("qzdesk", [&] { signOn_.SignOff(ticket.signonId); });
    return code;
}

int Desk::Host(const DeskOptions& options, const Session& session,
               const std::vector<ScriptCommand>& commands) {
    // Declared before the control, so it is destroyed after it: the control's context holds
    // pointers into these services.
    HeadlessServices services(out_);
    services.Shell().SetObjectHandle(session.objectHandle);
    std::unique_ptr<HostedControl> control = OpenControl(options, session, services);
    if (control == nullptr) return kExitNotOpened;
    auto closeControl = [&] {
        // The control is null here when a reopen failed, and already closed when the script closed
        // it. The loop runs either way, to finish queued work while the services exist.
        if (control != nullptr && control->UIAppIsOpen()) {
            platform::GuardedStep("qzdesk", [&] { control->CloseUIApp(); });
        }
        services.Loop().RunUntilIdle();
    };
    // The old control is closed and destroyed before its successor is created under the same
    // sign-on. The old reference is dead from then on, so the driver must go on with the returned
    // pointer, which is null if the screen did not open.
    auto reopen = [&]() -> HostedControl* {
        closeControl();
        control.reset();
        control = OpenControl(options, session, services);
        return control.get();
    };
    int failures = ScriptDriver(*control, services, out_, reopen).Run(commands);
    closeControl();
    return failures > 0 ? kExitCommandFailed : kExitDone;
}

std::unique_ptr<HostedControl> Desk::OpenControl(const DeskOptions& options, const Session& session,
                                                 HeadlessServices& services) {
    DeskContext context{options.root, &services.Ui(), &services.Events(), &services.Shell(),
                        &services.Criteria()};
    std::unique_ptr<HostedControl> control = controls_.Create(options.uiId, context);
    if (control == nullptr) {
        err_ << "qzdesk: the control for " << options.uiId << " could not be created\n";
        return nullptr;
    }
    // The sign-on goes in before Show, so that the screen has it while it opens.
    control->SetObjectHandle(session.objectHandle);
    control->SetServerName(options.root);
    control->SetSessionID(session.signonId);
    platform::PlatformError failure;
    // A failure in Show is reported but does not decide the result: a control that is open after
    // the loop has run is still returned.
    if (!platform::GuardedStep(
            "qzdesk", [&] { control->Show(); }, &failure)) {
        err_ << "qzdesk: the screen " << options.uiId << " failed: " << failure.Description()
             << "\n";
    }
    // Lets work queued by Show finish before the control is asked whether it is open.
    services.Loop().RunUntilIdle();
    if (!control->UIAppIsOpen()) {
        err_ << "qzdesk: the screen " << options.uiId << " did not open\n";
        return nullptr;
    }
    return control;
}

}  // namespace qz::desktop
