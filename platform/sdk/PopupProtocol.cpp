/*
 * Offers a form's controls, caption and icon to a callback and applies what comes back; without a
 * callback the form is left untouched.
 */
#include "platform/sdk/PopupProtocol.h"

#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/Timer.h"

namespace platform::sdk {

void RunPopupProtocol(ui::Form& form, const FirePopupOpened& fire) {
    if (!fire) return;
    ACCPACDSControls dataSources;
    ACCPACControls controls;
    for (ui::Control* control : form.Controls()) {
        if (dynamic_cast<ui::AccpacDataSource*>(control) != nullptr) continue;
        if (dynamic_cast<ui::Timer*>(control) != nullptr) continue;
        controls.Add(*control);
    }
    // The callback edits these copies, so the form takes both values only after it returns, and
    // keeps its own if it throws.
    std::string caption = form.Caption();
    ui::PicturePtr icon = form.Icon();
    fire(form.Name(), dataSources, controls, caption, icon);
    form.SetCaption(caption);
    form.SetIcon(icon);
}

}  // namespace platform::sdk
