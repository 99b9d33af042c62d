#pragma once

#include <functional>
#include <string>

namespace qz {

class RangeModule;
class ScreenControl;

// What a range screen lends to the shared Load and Select All/None handlers: the container's
// click events, the range check, the error queue and the screen's own busy state.
struct SelectionLoadScreen {
    // Raises BeforeCtlClick for the handler; false when the container cancels the command.
    std::function<bool(const std::string& handler)> beforeClick;
    std::function<void(const std::string& handler)> afterClick;
    // False when a Select-By row is invalid (the range engine has shown why).
    std::function<bool()> rangesValid;
    std::function<void()> clearErrors;
    std::function<void()> disableForProcessing;
    std::function<void()> enableAfterProcessing;
};

// The screen's part bound to its control and range engine; `range` may be empty until the
// screen has opened it (the ranges then count as invalid).
SelectionLoadScreen BindSelectionLoadScreen(ScreenControl& screen,
                                            const std::function<RangeModule*()>& range,
                                            std::function<void()> disableForProcessing,
                                            std::function<void()> enableAfterProcessing);

namespace SelectionLoad {

inline constexpr const char* kLoadHandler = "cmdLoad_Click";

// The Load button: BeforeCtlClick (a cancel clears the queue and stops), then, when the ranges
// are valid, the busy state around `loadStep`; the queue is cleared and AfterCtlClick raised.
// Every failing step is dropped and the next one runs.
void LoadClick(const SelectionLoadScreen& screen, const std::function<void()>& loadStep);

// The body of Select All (true) and Select None (false): ticks or unticks every row's
// Include cell inside the busy state; the busy state always ends.
void SetAllIncluded(const SelectionLoadScreen& screen, RangeModule& range, bool include);

}  // namespace SelectionLoad
}  // namespace qz
