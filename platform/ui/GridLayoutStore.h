#pragma once

#include <optional>
#include <string>

#include "platform/base/Variant.h"

namespace platform::ui {

// Where a grid keeps its layout per user (the session's property store): values by keyword.
class GridLayoutStore {
  public:
    virtual ~GridLayoutStore() = default;
    virtual std::optional<Bytes> Get(const std::string& keyword) = 0;
    virtual void Put(const std::string& keyword, const Bytes& value) = 0;
    virtual void Delete(const std::string& keyword) = 0;
};

}  // namespace platform::ui
