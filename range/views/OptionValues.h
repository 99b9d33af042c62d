#pragma once

#include <string>

#include "platform/base/Variant.h"

namespace qz {

class AccpacConnection;

// The value of one field of an options view, read through the company read/write link's
// option-value read; failures go to the caller (PlatformError kObjectMissing without a link).
platform::Variant OptionValue(AccpacConnection& connection, const std::string& viewId, int field);

}  // namespace qz
