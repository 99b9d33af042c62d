#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DeskContext.h"
#include "desktop/HostedControl.h"

namespace qz::desktop {

// The screen controls the desktop can create, by UI id (compared without case).
class ControlRegistry {
  public:
    using Factory = std::function<std::unique_ptr<HostedControl>(const DeskContext&)>;

    // False (and nothing changes) when the UI id is already registered.
    bool Register(const std::string& uiId, Factory factory);
    bool Has(const std::string& uiId) const;
    // A new control; nullptr when no control is registered for the UI id.
    std::unique_ptr<HostedControl> Create(const std::string& uiId,
                                          const DeskContext& context) const;
    std::vector<std::string> UiIds() const;

  private:
    std::map<std::string, Factory> factories_;  // by upper-cased UI id
};

}  // namespace qz::desktop
