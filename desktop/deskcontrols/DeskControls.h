#pragma once

#include <string>

#include "desktop/ControlRegistry.h"
#include "platform/store/ViewRules.h"

namespace qz::desktop {

// The controls the desktop hosts, in qzdesk and in its window alike: the nine screens, the test
// control and the platform's stand-in screens. The views of the signed-on company run the business
// rules, with its credit approver check; the rules must outlive the controls.
void RegisterDeskControls(ControlRegistry& controls, platform::store::RuleRegistry& rules,
                          const std::string& root, const std::string& company);

}  // namespace qz::desktop
