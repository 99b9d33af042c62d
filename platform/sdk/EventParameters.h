#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::sdk {

// The parameters of a hosted control's event, by name (case ignored). A parameter passed by
// reference is written back through Set, and the control reads it after the event.
class EventParameters {
  public:
    explicit EventParameters(std::vector<std::pair<std::string, Variant>> values = {})
        : values_(std::move(values)) {}
    // Empty when there is no such parameter.
    Variant Get(std::string_view name) const;
    // Fails (PlatformError) when there is no such parameter.
    void Set(std::string_view name, const Variant& value);

  private:
    std::vector<std::pair<std::string, Variant>> values_;
};

}  // namespace platform::sdk
