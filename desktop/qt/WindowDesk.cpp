/*
 * Opens one screen in a window and later shuts it down. Open gets the password and signs on; Host
 * then creates the control, hands it the session, shows it and wraps it in a ScreenWindow. The
 * destructor takes this apart from the window inwards, with the sign-off last.
 */
#include "desktop/qt/WindowDesk.h"

#include "desktop/Desk.h"
#include "platform/base/PlatformError.h"

namespace qz::desktop::qt {

std::string OpenUsage() {
    return "usage: qzdesk open --root DIR --company ID --user ID --ui UIID\n"
           "The password comes from the environment variable QZ_PASSWORD or a sign-on dialog.";
}

// The options of open are those of run without the script: run's parser reads them.
OpenOptions ParseOpenArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0] != "open") throw UsageError("the command must be open");
    // The command plus pairs of name and value is an odd count: "open --root" has two arguments,
    // so --root lacks its value.
    if (arguments.size() % 2 == 0) throw UsageError(arguments.back() + " needs a value");
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        // Refused here because a --script of our own is added below for run's parser. Only the
        // name positions are looked at.
        if (arguments[i] == "--script") throw UsageError("unknown option --script");
    }
    std::vector<std::string> asRun = arguments;
    asRun[0] = "run";
    asRun.insert(asRun.end(), {"--script", "-"});
    const DeskOptions options = ParseDeskArguments(asRun);
    return {options.root, options.company, options.user, options.uiId};
}

WindowDesk::WindowDesk(const ControlRegistry& controls, SignOnService& signOn, std::ostream& err)
    : controls_(controls), signOn_(signOn), err_(err), services_(err) {}

WindowDesk::~WindowDesk() {
    // Both holders let go of the window before it dies. The window goes before the control,
    // because its renderer must detach from a surface that still exists.
    events_.SetWindow(nullptr);
    services_.Parent().Set(nullptr);
    window_.reset();
    if (control_ != nullptr && control_->UIAppIsOpen()) {
        platform::GuardedStep("qzdesk", [this] { control_->CloseUIApp(); });
    }
    control_.reset();
    // Work still queued runs before the sign-off, while the session is open.
    services_.Loop().RunUntilIdle();
    if (signonId_) platform::GuardedStep("qzdesk", [this] { signOn_.SignOff(*signonId_); });
}

bool WindowDesk::Fail(const std::string& reason) {
    lastFailure_ = reason;
    err_ << "qzdesk: " << reason << "\n";
    return false;
}

bool WindowDesk::Open(const OpenOptions& options, const PasswordSource& password) {
    // Checked first, so an unknown id fails before a password is asked for.
    if (!controls_.Has(options.uiId)) {
        return Fail("no screen control is registered for the UI id " + options.uiId);
    }
    std::optional<std::string> secret = password();
    if (!secret) {
        return Fail("no password: set QZ_PASSWORD or type it in the sign-on dialog");
    }
    platform::erp::SignOnTicket ticket;
    try {
        ticket = signOn_.SignOn(options.company, options.user, *secret);
    } catch (...) {
        return Fail("sign-on failed: " + platform::CurrentError("qzdesk").Description());
    }
    // Kept before Host runs, so the destructor signs off even when the screen does not open.
    signonId_ = ticket.signonId;
    return Host(options, ticket.objectHandle, ticket.signonId);
}

bool WindowDesk::Host(const OpenOptions& options, const std::string& objectHandle,
                      std::int32_t signonId) {
    DeskContext context{options.root, &services_.Ui(), &events_, nullptr, &criteria_};
    control_ = controls_.Create(options.uiId, context);
    if (control_ == nullptr) {
        return Fail("the control for " + options.uiId + " could not be created");
    }
    control_->SetObjectHandle(objectHandle);
    control_->SetServerName(options.root);
    control_->SetSessionID(signonId);
    platform::PlatformError failure;
    // A failing Show is only reported. What decides is whether the screen is open once the loop
    // has gone idle, so one that opened despite an error still gets its window.
    if (!platform::GuardedStep(
            "qzdesk", [this] { control_->Show(); }, &failure)) {
        err_ << "qzdesk: the screen " << options.uiId << " failed: " << failure.Description()
             << "\n";
    }
    services_.Loop().RunUntilIdle();
    if (!control_->UIAppIsOpen()) {
        return Fail("the screen " + options.uiId + " did not open");
    }
    window_ = std::make_unique<ScreenWindow>(*control_, services_.Actions(),
                                             options.uiId + " - " + options.company);
    services_.Parent().Set(window_.get());
    events_.SetWindow(window_.get());
    return true;
}

}  // namespace qz::desktop::qt
