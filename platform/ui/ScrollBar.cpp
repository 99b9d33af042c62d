/*
 * Holds a position between two limits that may be given in either order, and reports real changes
 * only.
 */
#include "platform/ui/ScrollBar.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

void ScrollBar::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    // SetRange(10, 5) with the position at 0 moves it to 10, the first limit given and not the
    // smaller one.
    if (position_ < std::min(min, max) || position_ > std::max(min, max)) SetPosition(min);
}

void ScrollBar::SetPosition(int position) {
    if (position < std::min(min_, max_) || position > std::max(min_, max_)) {
        throw PlatformError(
            errors::kInvalidCall, Key(),
            "Value " + std::to_string(position) + " is outside the range of " + Key() + ".");
    }
    if (position_ == position) return;
    position_ = position;
    // The new position is stored before both reports, so OnChange reads the current value.
    Notify("Value");
    if (OnChange) OnChange();
}

void ScrollBar::UserEnter(const std::string& value) { SetPosition(ParseInt(value, Key())); }

}  // namespace platform::ui
