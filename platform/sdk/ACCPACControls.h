#pragma once

#include <memory>

#include "platform/sdk/ACCPACControl.h"
#include "platform/sdk/KeyedCollection.h"

namespace platform::sdk {

// Control wrappers keyed by the control's key (name, and index in parentheses).
class ACCPACControls : public KeyedCollection<std::shared_ptr<ACCPACControl>> {
  public:
    ACCPACControls() : KeyedCollection("ACCPACControls") {}

    // Wraps the control and adds the wrapper; returns it.
    std::shared_ptr<ACCPACControl> Add(ui::Control& control) {
        auto wrapper = std::make_shared<ACCPACControl>(control);
        Add(wrapper);
        return wrapper;
    }
    void Add(const std::shared_ptr<ACCPACControl>& wrapper) {
        KeyedCollection::Add(wrapper->Key(), wrapper);
    }
};

}  // namespace platform::sdk
