#pragma once

#include <vector>

#include "platform/sdk/ACCPACControl.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/ui/Container.h"

// Gives a help context id to every control that has none yet. Every error is ignored.
namespace qz::HelpIDs {

void SetHelpContextIDs(const std::vector<platform::ui::Control*>& controls, long helpId);
// The wrapped control gets the id and its modern icon.
void SetHelpContextIDs(platform::sdk::ACCPACControl& wrapped, long helpId);
void SetHelpContextIDs(const platform::sdk::ACCPACControls& wrappers, long helpId);
void SetHelpContextIDs(const platform::ui::Container& controls, long helpId);
void SetHelpContextIDs(platform::ui::Control& control, long helpId);

}  // namespace qz::HelpIDs
