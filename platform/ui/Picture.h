#pragma once

#include <memory>
#include <string>

#include "platform/base/Variant.h"

namespace platform::ui {

// An image as loaded from a resource module or a file: its bytes and where it came from.
struct Picture {
    std::string source;
    Bytes data;
};

using PicturePtr = std::shared_ptr<const Picture>;

}  // namespace platform::ui
