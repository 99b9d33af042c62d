/*
 * Gives controls a help context id through overloads that all end in the single-control one, which
 * writes only where the id is still 0, so an id set earlier survives.
 */
#include "frame/HelpIDs.h"

#include "platform/base/PlatformError.h"

namespace qz::HelpIDs {

namespace ui = platform::ui;

void SetHelpContextIDs(ui::Control& control, long helpId) {
    // Guarded per control, so one that fails does not stop the rest of a list.
    platform::GuardedStep("HelpIDs", [&] {
        if (control.HelpContextID() == 0) control.SetHelpContextID(helpId);
    });
}

void SetHelpContextIDs(const std::vector<ui::Control*>& controls, long helpId) {
    for (ui::Control* control : controls) {
        if (control != nullptr) SetHelpContextIDs(*control, helpId);
    }
}

void SetHelpContextIDs(platform::sdk::ACCPACControl& wrapped, long helpId) {
    SetHelpContextIDs(wrapped.Control(), helpId);
    // A guard of its own: the icon property is tried even when setting the id failed.
    platform::GuardedStep("HelpIDs",
                          [&] { wrapped.Control().SetProperty("LoadModernizedIcon", "True"); });
}

void SetHelpContextIDs(const platform::sdk::ACCPACControls& wrappers, long helpId) {
    for (const auto& [key, wrapper] : wrappers) SetHelpContextIDs(*wrapper, helpId);
}

void SetHelpContextIDs(const ui::Container& controls, long helpId) {
    SetHelpContextIDs(controls.Controls(), helpId);
}

}  // namespace qz::HelpIDs
