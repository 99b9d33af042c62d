#pragma once

#include "frame/CommandScreen.h"

namespace qz {

// The base of the range screens not yet built on RangeScreen.
class RangeScreenControl : public CommandScreen {
  public:
    using CommandScreen::CommandScreen;
};

}  // namespace qz
