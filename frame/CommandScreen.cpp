/*
 * Puts a fixed sequence around the commands of a screen and keeps its controls in step with it.
 * RunCommand and RunCommandWhen first let the container object, then share RunBody, which enters
 * the busy state, runs the body, leaves the busy state and reports the click as done. The key
 * lists in busy_ drive both EnterBusy and LeaveBusy, so they should not change during a run.
 */
#include "frame/CommandScreen.h"

#include <algorithm>

#include "frame/FormHelpers.h"
#include "frame/ScreenRequests.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiServices.h"

namespace qz {

void CommandScreen::EnterBusy() {
    SetRunActive(true);
    for (const auto& key : busy_.disabled) SetEnabledFlag(key, false);
    // A key listed under both needRows and hidden is just hidden here; LeaveBusy still sets its
    // enabled flag from HasRows.
    for (const auto& key : busy_.needRows)
        if (std::find(busy_.hidden.begin(), busy_.hidden.end(), key) == busy_.hidden.end())
            SetEnabledFlag(key, false);
    for (const auto& key : busy_.hidden) SetVisibleFlag(key, false);
    RefreshControl();
}

void CommandScreen::LeaveBusy() {
    // The state before the run is not remembered: a control that was already disabled comes back
    // enabled. AfterBusyHook runs after these flags are set and is the place to disable it again.
    for (const auto& key : busy_.disabled) SetEnabledFlag(key, true);
    // Starts as false so that a HasRows that throws leaves the controls that need rows disabled.
    bool rows = false;
    platform::GuardedStep(Constants().className, [&] { rows = HasRows(); });
    for (const auto& key : busy_.needRows) SetEnabledFlag(key, rows);
    for (const auto& key : busy_.hidden) SetVisibleFlag(key, true);
    SetRunActive(false);
    platform::GuardedStep(Constants().className, [&] { AfterBusyHook(); });
    RefreshControl();
}

bool CommandScreen::RunCommand(const std::string& handler, const std::function<void()>& body,
                               bool busy) {
    if (!BeforeClick(handler)) return false;
    RunBody(handler, body, busy);
    return true;
}

bool CommandScreen::RunCommandWhen(const std::string& handler, const std::function<bool()>& ready,
                                   const std::function<void()>& body) {
    // `ready` is not asked after a cancel. It runs before the busy state, so its questions appear
    // while the controls are still as the user left them.
    if (!BeforeClick(handler) || !ready()) return false;
    RunBody(handler, body, true);
    return true;
}

void CommandScreen::RunBody(const std::string& handler, const std::function<void()>& body,
                            bool busy) {
    const std::string& source = Constants().className;
    // The three steps are guarded separately: when the body throws, LeaveBusy still runs and the
    // controls do not stay disabled.
    if (busy) platform::GuardedStep(source, [&] { EnterBusy(); });
    platform::GuardedStep(source, body);
    if (busy) platform::GuardedStep(source, [&] { LeaveBusy(); });
    // Errors the body has queued are discarded here, so it must show them itself before it
    // returns, as PutErrorAndShow does.
    Connection().ClearErrors();
    AfterClick(handler);
}

std::string CommandScreen::App(long number) const { return ScreenRequests::Text(ResApp(), number); }

std::string CommandScreen::UI(long number) const { return ScreenRequests::Text(ResUI(), number); }

std::string CommandScreen::Tmpl(long number) const {
    return ScreenRequests::Text(ResTmpl(), number);
}

bool CommandScreen::AskYesNo(const std::string& text, const std::string& title) {
    // The qualifier is needed: the bare name would find this member, not the free function.
    return QZ::AskYesNo(Services().ui, text, title);
}

void CommandScreen::PutErrorAndShow(const std::string& text) {
    Connection().PutError(text);
    Connection().ShowErrors();
}

bool CommandScreen::BeforeClick(const std::string& handler) {
    if (ScreenRequests::BeforeClick(*this, handler)) return true;
    Connection().ClearErrors();
    return false;
}

void CommandScreen::AfterClick(const std::string& handler) {
    FireAfterCtlClick(Constants().className, handler);
}

void CommandScreen::SetVisibleFlag(const std::string& key, bool visible) {
    ScreenRequests::SetVisibleFlag(*this, key, visible);
}

void CommandScreen::SetEnabledFlag(const std::string& key, bool enabled) {
    ScreenRequests::SetEnabledFlag(*this, key, enabled);
}

bool CommandScreen::VisibleFlag(const std::string& key) const {
    return ScreenRequests::VisibleFlag(*this, key);
}

void CommandScreen::SetCaption(const std::string& key, const std::string& text) {
    // Guarded for each caption, so one that fails does not stop the rest of a list.
    platform::GuardedStep(Constants().className, [&] { Surface().GetByKey(key).SetCaption(text); });
}

void CommandScreen::SetAppCaptions(const std::vector<std::pair<std::string, long>>& captions) {
    for (const auto& [key, number] : captions) SetCaption(key, App(number));
}

void CommandScreen::SetMenuCaptions(const std::vector<std::pair<std::string, long>>& entries) {
    for (const std::string prefix : {"mnu", "popmnu"})
        for (const auto& [entry, number] : entries) SetCaption(prefix + entry, App(number));
}

}  // namespace qz
