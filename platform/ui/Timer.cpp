/*
 * Ties a timer to the clock found through its owner's services: attaching registers it,
 * destruction unregisters it, and the clock calls Fire when an interval has passed.
 */
#include "platform/ui/Timer.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/Container.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/VirtualClock.h"

namespace platform::ui {

Timer::~Timer() {
    if (clock_ != nullptr) clock_->Unregister(*this);
}

void Timer::OnAttached() {
    VirtualClock* clock =
        Owner() != nullptr && Owner()->Services() != nullptr ? Owner()->Services()->clock : nullptr;
    // The same clock again leaves the registration and its due time untouched.
    if (clock == clock_) return;
    if (clock_ != nullptr) clock_->Unregister(*this);
    clock_ = clock;
    if (clock_ != nullptr) clock_->Register(*this);
}

void Timer::SetInterval(int ms) {
    if (ms < 0)
        throw PlatformError(errors::kInvalidCall, Key(),
                            "A timer interval cannot be negative (" + Key() + ").");
    interval_ = ms;
    if (clock_ != nullptr) clock_->Restart(*this);
}

void Timer::Start() {
    SetEnabled(true);
    // Called even when the timer was already enabled, so Start begins a full interval anew.
    if (clock_ != nullptr) clock_->Restart(*this);
}

// The timer stays registered; the clock skips it while Running is false.
void Timer::Stop() { SetEnabled(false); }

void Timer::Fire() {
    if (OnTimer) OnTimer();
}

}  // namespace platform::ui
