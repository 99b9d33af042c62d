#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "platform/base/PlatformError.h"

namespace qz::desktop::qt {

// Runs what the user does in a window against the widget model (a click, an entry, a grid
// edit). A failure (a refused entry, an error the screen let through) is kept and told on the
// error stream; it never reaches Qt.
class UserActions {
  public:
    explicit UserActions(std::ostream& err) : err_(err) {}

    // False when the action failed.
    bool Run(const std::function<void()>& action);

    const std::vector<platform::PlatformError>& Failures() const { return failures_; }
    void ClearFailures() { failures_.clear(); }

  private:
    std::ostream& err_;
    std::vector<platform::PlatformError> failures_;
};

}  // namespace qz::desktop::qt
