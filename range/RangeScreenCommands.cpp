/*
 * Carries out the shared click commands against the control and callbacks that a screen lends in
 * Screen. A click passes BeforeClick, does its work and ends with AfterClick; when BeforeClick
 * returns false, neither the work nor the after event takes place. The engine is fetched through
 * the range callback at each use, because it can be null until the screen has opened.
 */
#include "range/RangeScreenCommands.h"

#include "frame/DesktopServices.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenRequests.h"
#include "range/RangeModule.h"
#include "range/SelectionLoad.h"
#include "support/GlobalsPaths.h"

namespace qz {

RangeScreenCommands::RangeScreenCommands(Screen screen) : screen_(std::move(screen)) {}

void RangeScreenCommands::ResetDefaultsClick(const std::string& handler) {
    if (!BeforeClick(handler)) return;
    ScreenControl& control = *screen_.control;
    // The result of GuardedStep is not consulted, so the grid set-up and the end of the busy state
    // follow even when the engine's reset failed.
    platform::GuardedStep(control.Constants().className, [&] {
        if (RangeModule* range = screen_.range()) range->ResetDefaults();
    });
    // The two callbacks called here may be left empty and are tested, since calling an empty
    // std::function throws; control and range are used untested and must be set.
    if (screen_.setupGrid) screen_.setupGrid();
    if (screen_.enableAfterProcessing) screen_.enableAfterProcessing();
    AfterClick(handler);
}

void RangeScreenCommands::SelectAllClick(bool include, const std::string& handler) {
    if (!BeforeClick(handler)) return;
    // Without an engine nothing is ticked, yet the after event is still raised.
    if (screen_.range() != nullptr) SetAllIncluded(include);
    AfterClick(handler);
}

void RangeScreenCommands::SetAllIncluded(bool include) {
    RangeModule* range = screen_.range();
    if (range == nullptr) return;
    SelectionLoad::SetAllIncluded(
        BindSelectionLoadScreen(*screen_.control, screen_.range, screen_.disableForProcessing,
                                screen_.enableAfterProcessing),
        *range, include);
}

void RangeScreenCommands::OpenLogClick(const std::string& handler) {
    if (!BeforeClick(handler)) return;
    platform::PlatformError failure;
    // A failure while opening the log is caught and shown here, so AfterClick runs in either case.
    if (!platform::GuardedStep(
            screen_.control->Constants().className, [&] { OpenLog(); }, &failure))
        PutErrorAndShow(failure.Description());
    AfterClick(handler);
}

void RangeScreenCommands::OpenLog() {
    ScreenControl& control = *screen_.control;
    RangeModule* range = screen_.range();
    const std::string log = range != nullptr ? range->LogFile() : std::string();
    // An empty name is tested first, so LogExists is asked only about a real name; a missing
    // desktop service gives the same message as a missing log.
    if (log.empty() || !control.Connection().LogExists(log) || !control.Services().desktop) {
        PutErrorAndShow(ScreenRequests::Text(control.ResApp(), 26154));
        return;
    }
    Globals::OpenInNotepad(control.Services().desktop->Shell(),
                           AccpacConnection::appendPath(control.Connection().getLogPath(), log));
}

void RangeScreenCommands::PutErrorAndShow(const std::string& text) {
    screen_.control->Connection().PutError(text);
    screen_.control->Connection().ShowErrors();
}

bool RangeScreenCommands::BeforeClick(const std::string& handler) {
    if (ScreenRequests::BeforeClick(*screen_.control, handler)) return true;
    screen_.control->Connection().ClearErrors();
    return false;
}

void RangeScreenCommands::AfterClick(const std::string& handler) {
    screen_.control->FireAfterCtlClick(screen_.control->Constants().className, handler);
}

}  // namespace qz
