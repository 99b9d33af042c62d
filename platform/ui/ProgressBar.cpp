/*
 * Holds a position within a range, and throws on a bad range or position before changing anything.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/base/PlatformError.h"

namespace platform::ui {

void ProgressBar::SetRange(double min, double max) {
    if (min >= max) {
        throw PlatformError(errors::kInvalidCall, Key(),
                            "The minimum of " + Key() + " must be below its maximum.");
    }
    min_ = min;
    max_ = max;
    // The new limits must be stored first, as SetPosition checks against them. Position 80 under a
    // new range of 0 to 50 moves to 0, not 50.
    if (position_ < min_ || position_ > max_) SetPosition(min_);
}

void ProgressBar::SetPosition(double position) {
    if (position < min_ || position > max_) {
        throw PlatformError(errors::kInvalidCall, Key(),
                            "Value is outside the range of " + Key() + ".");
    }
    if (position_ == position) return;
    position_ = position;
    Notify("Value");
}

}  // namespace platform::ui
