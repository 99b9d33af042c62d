#pragma once

#include <cstdint>

namespace platform::ui {
class AccpacFieldEditControl;
}

// Order Entry e-mail messages (view OE0465).
namespace qz::OEMSG {

// A finder on the active messages of one message type, starting at the control's value;
// order 0 lists them.
void SetupMessageFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder,
                        std::int16_t msgType);

}  // namespace qz::OEMSG
