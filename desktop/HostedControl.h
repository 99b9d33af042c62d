#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/ui/Container.h"

namespace qz::desktop {

// A screen control as the desktop hosts it: the container hands it the sign-on, shows it,
// asks before closing it and closes it. Its surface holds the child controls a script names.
// None of these members throws.
class HostedControl {
  public:
    virtual ~HostedControl() = default;

    virtual void SetObjectHandle(const std::string& handle) = 0;
    virtual void SetServerName(const std::string& name) = 0;
    virtual void SetSessionID(std::int32_t id) = 0;
    // Opens the screen; UIAppIsOpen tells whether it did.
    virtual void Show() = 0;
    virtual bool UIAppIsOpen() const = 0;
    virtual bool QueryCloseUIApp() = 0;
    virtual void CloseUIApp() = 0;
    virtual platform::ui::Container& Surface() = 0;
    // The smallest size the surface keeps, in twips (width, height); zeros when it has none.
    virtual std::pair<double, double> MinimumSize() const { return {0, 0}; }
};

}  // namespace qz::desktop
