#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/store/View.h"

namespace platform::ui {

// Opens a view by view id on a database link (the session's link, handed in by the frame).
using ViewOpener = std::function<std::unique_ptr<store::View>(const std::string& viewId)>;

}  // namespace platform::ui
