#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/ScreenControl.h"

namespace qz {

// The UI ids of the nine screen controls, QZ6101 to QZ6109.
const std::vector<std::string>& DeliverableUiIds();

// Creates the screen control registered under uiId (compared ignoring case) and runs its
// Initialize. None for an unknown id, or when Initialize failed (the failure is dropped).
std::unique_ptr<ScreenControl> CreateControlByUiId(const std::string& uiId,
                                                   ScreenServices services);

}  // namespace qz
