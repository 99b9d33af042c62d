/*
 * Gives screens a common way to set and query their controls, ask the container about a command,
 * and report failures. The functions hold no state and work on what is passed in; the failure
 * functions go through the screen's connection to the error queue of its session. The flag
 * functions prefer a control's wrapper and turn to the control itself only when there is none.
 */
#include "frame/ScreenRequests.h"

#include <algorithm>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Session.h"

namespace qz::ScreenRequests {

void SetVisibleFlag(ScreenControl& screen, const std::string& key, bool visible) {
    platform::GuardedStep(screen.Constants().className, [&] {
        if (auto wrapper = screen.AppControl(key)) {
            wrapper->SetUIVisibleFlag(visible);
        } else {
            screen.Surface().GetByKey(key).SetVisible(visible);
        }
    });
}

void SetEnabledFlag(ScreenControl& screen, const std::string& key, bool enabled) {
    platform::GuardedStep(screen.Constants().className, [&] {
        if (auto wrapper = screen.AppControl(key)) {
            wrapper->SetUIEnabledFlag(enabled);
        } else {
            screen.Surface().GetByKey(key).SetEnabled(enabled);
        }
    });
}

// The getters are not guarded like the setters, so a failure reaches the caller. A key for which
// neither a wrapper nor a child is found answers false.
bool VisibleFlag(const ScreenControl& screen, const std::string& key) {
    if (auto wrapper = screen.AppControl(key)) return wrapper->UIVisibleFlag();
    const platform::ui::Control* control = screen.Child(key);
    return control != nullptr && control->Visible();
}

bool EnabledFlag(const ScreenControl& screen, const std::string& key) {
    if (auto wrapper = screen.AppControl(key)) return wrapper->UIEnabledFlag();
    const platform::ui::Control* control = screen.Child(key);
    return control != nullptr && control->Enabled();
}

bool ReadOnlyLinkIsType2(ScreenControl& screen) {
    bool type2 = false;
    platform::GuardedStep(screen.Constants().className, [&] {
        auto link = screen.Connection().CompanyDBLinkRO();
        // The tests run left to right: a missing link, or one with no platform link behind it,
        // gives false before IsReadOnly is called.
        type2 = link && link->Platform() != nullptr && link->Platform()->IsReadOnly();
    });
    return type2;
}

void FailWithLastMessage(ScreenControl& screen) {
    std::string text;
    auto session = screen.Connection().Session();
    if (session && session->Errors().Count() > 0) text = session->Errors().Entries().back().text;
    throw platform::PlatformError(1, screen.Constants().className, text);
}

bool BeforeClick(ScreenControl& screen, const std::string& handler) {
    // The status starts at 0, so a command runs when nobody changes it; only 1 cancels, and a
    // status of 2 still lets it run.
    std::int32_t status = 0;
    screen.FireBeforeCtlClick(screen.Constants().className, handler, status);
    return status != 1;
}

std::string Text(const std::shared_ptr<StringResource>& resource, long number) {
    return resource ? resource->LoadString(number) : std::string();
}

// Entries are compared by their text alone. With no session there is nothing to compare with, so
// the failure goes to PutError.
void QueueFailureOnce(ScreenControl& screen, const platform::PlatformError& failure) {
    AccpacConnection& connection = screen.Connection();
    bool known = false;
    if (const auto& session = connection.Session()) {
        const auto& queued = session->Errors().Entries();
        known = std::any_of(queued.begin(), queued.end(),
                            [&](const auto& entry) { return entry.text == failure.Description(); });
    }
    if (!known) connection.PutError(failure.Description());
}

void ShowFailureOnce(ScreenControl& screen, const platform::PlatformError& failure) {
    QueueFailureOnce(screen, failure);
    screen.Connection().ShowErrors();
}

}  // namespace qz::ScreenRequests
