#pragma once

#include <cstdint>
#include <string>

namespace platform::ui {
class AccpacFieldEditControl;
}
namespace qz {
class AccpacConnection;
}
namespace qz::Globals {
class LaunchTarget;
}

// Order Entry e-mail messages (view OE0465).
namespace qz::OEMSG {

// A finder on the active messages of one message type, starting at the control's value;
// order 0 lists them.
void SetupMessageFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder,
                        std::int16_t msgType);
// Lets the user pick a message of the type on the platform's message screen (OE4700, modal,
// through the launcher) between the screen control's BeforeCtlClick and AfterCtlClick
// ("LaunchEmailMessages"). The chosen message id; "" when the container refuses the click,
// the user picks nothing or a message of another type, or anything fails.
std::string PickEmailMessage(AccpacConnection& connection, std::int16_t msgType,
                             const std::string& msgID, Globals::LaunchTarget& launcher);

}  // namespace qz::OEMSG
