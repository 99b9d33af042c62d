#pragma once

#include <string>

#include "frame/ScreenConstants.h"

namespace qz {

// The constants of the screen control registered under programId ("QZ6101" ... "QZ6109");
// an unknown id fails with a platform error.
ScreenConstants DeliverableConstants(const std::string& programId);

}  // namespace qz
