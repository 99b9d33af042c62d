/*
 * Routes values from code, clicks and entered text through SetState, which checks the range and
 * raises Click on a real change.
 */
#include "platform/ui/CheckBox.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

// A Boolean maps to 1 or 0 here, so the result does not rest on how ToInt32 converts True.
void CheckBox::SetValue(const Variant& value) {
    if (value.Type() == VariantType::kBool)
        SetState(value.ToBool() ? 1 : 0);
    else
        SetState(value.ToInt32());
}

void CheckBox::SetState(int state) {
    if (state < 0 || state > 2) {
        throw PlatformError(
            errors::kInvalidCall, Key(),
            "A check box value is 0, 1 or 2 (" + Key() + " got " + std::to_string(state) + ").");
    }
    // Stopping on an unchanged value keeps a Click handler that sets the same value again from
    // recursing.
    if (state_ == state) return;
    state_ = state;
    Notify("Value");
    RaiseClick();
}

// A grayed box (2) becomes checked, just as an unchecked one does.
void CheckBox::UserClick() { SetState(state_ == 1 ? 0 : 1); }

void CheckBox::UserEnter(const std::string& value) {
    const std::string lower = LowerCase(value);
    if (lower == "true")
        SetState(1);
    else if (lower == "false")
        SetState(0);
    else
        SetState(ParseInt(value, Key()));
}

}  // namespace platform::ui
