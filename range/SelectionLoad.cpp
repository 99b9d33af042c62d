/*
 * Runs the Load and Select All/None commands for range screens that supply their own parts as
 * callbacks. BindSelectionLoadScreen builds those callbacks from a control and a range engine, and
 * the two handlers call them in a fixed order. Each call goes through a guarded step, so that one
 * failure does not keep the later clean-up from running.
 */
#include "range/SelectionLoad.h"

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenRequests.h"
#include "platform/base/PlatformError.h"
#include "range/RangeModule.h"

namespace qz {

namespace {

constexpr const char* kSource = "SelectionLoad";

template <typename F>
void Step(F&& work) {
    platform::GuardedStep(kSource, std::forward<F>(work));
}

}  // namespace

SelectionLoadScreen BindSelectionLoadScreen(ScreenControl& screen,
                                            const std::function<RangeModule*()>& range,
                                            std::function<void()> disableForProcessing,
                                            std::function<void()> enableAfterProcessing) {
    SelectionLoadScreen bound;
    // The callbacks hold the control by reference, so it must outlive the returned struct.
    bound.beforeClick = [&screen](const std::string& handler) {
        return ScreenRequests::BeforeClick(screen, handler);
    };
    bound.afterClick = [&screen](const std::string& handler) {
        screen.FireAfterCtlClick(screen.Constants().className, handler);
    };
    bound.rangesValid = [range] {
        // The engine is fetched at each check, so one opened after the binding is still found.
        RangeModule* engine = range();
        return engine != nullptr && engine->RangesValid();
    };
    bound.clearErrors = [&screen] { screen.Connection().ClearErrors(); };
    bound.disableForProcessing = std::move(disableForProcessing);
    bound.enableAfterProcessing = std::move(enableAfterProcessing);
    return bound;
}

namespace SelectionLoad {

void LoadClick(const SelectionLoadScreen& screen, const std::function<void()>& loadStep) {
    // Starts as false, so a beforeClick that throws counts as a cancel. `valid` below works the
    // same way.
    bool goOn = false;
    Step([&] { goOn = screen.beforeClick(kLoadHandler); });
    if (!goOn) {
        Step([&] { screen.clearErrors(); });
        return;
    }
    bool valid = false;
    Step([&] { valid = screen.rangesValid(); });
    if (valid) {
        Step([&] { screen.disableForProcessing(); });
        Step([&] { loadStep(); });
        // A step of its own, so the busy state ends even when `loadStep` throws.
        Step([&] { screen.enableAfterProcessing(); });
    }
    Step([&] { screen.clearErrors(); });
    Step([&] { screen.afterClick(kLoadHandler); });
}

void SetAllIncluded(const SelectionLoadScreen& screen, RangeModule& range, bool include) {
    // Both calls share one step: if entering the busy state throws, no row is changed.
    Step([&] {
        screen.disableForProcessing();
        range.SetIncludedAll(RangeModule::kColumnInclude, include);
    });
    Step([&] { screen.clearErrors(); });
    Step([&] { screen.enableAfterProcessing(); });
}

}  // namespace SelectionLoad
}  // namespace qz
