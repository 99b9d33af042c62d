#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewOpener.h"

namespace platform::store {
class View;
}

namespace qz {

// The views Apply Documents holds while open, opened and composed in their order.
class HeldViews {
  public:
    void Open(const platform::ui::ViewOpener& opener);
    // The held view of that id; none when not held.
    platform::store::View* Find(const std::string& viewId) const;
    // Closes each view; a failure is dropped under the screen's class name.
    void Release(const std::string& className);

  private:
    void Compose();

    std::vector<std::unique_ptr<platform::store::View>> views_;
};

}  // namespace qz
