/*
 * Clicks and typed values both end in SetOn, which reports the new value, then clears the
 * siblings, then raises Click.
 */
#include "platform/ui/OptionButton.h"

#include "platform/ui/Container.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

void OptionButton::SetOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    Notify("Value");
    if (on) {
        ClearSiblings();
        RaiseClick();
    }
}

void OptionButton::ClearSiblings() {
    if (Owner() == nullptr) return;
    for (Control* sibling : Owner()->ChildrenOf(ContainerControl())) {
        auto* option = dynamic_cast<OptionButton*>(sibling);
        // Switching off skips the clearing and the Click in SetOn, so the siblings do not clear
        // each other in turn.
        if (option != nullptr && option != this) option->SetOn(false);
    }
}

void OptionButton::UserEnter(const std::string& value) { SetOn(ParseBool(value, Key())); }

}  // namespace platform::ui
