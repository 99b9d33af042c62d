/*
 * Runs an action through platform::GuardedStep and turns a failure into an error line, a kept
 * record and false.
 */
#include "desktop/qt/UserActions.h"

namespace qz::desktop::qt {

bool UserActions::Run(const std::function<void()>& action) {
    platform::PlatformError failure;
    if (platform::GuardedStep("qzdesk", action, &failure)) return true;
    err_ << "qzdesk: " << failure.Description() << "\n";
    failures_.push_back(failure);
    return false;
}

}  // namespace qz::desktop::qt
