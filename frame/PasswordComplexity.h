#pragma once

#include <string_view>

namespace qz {

// True when the platform validates passwords as typed (no upper-casing first): any version
// past 6, or 6.9 with product update 2 or later (compared as a version number, "10" after "2").
bool IncreasedPasswordComplexity(int major, int minor, std::string_view productUpdate);

}  // namespace qz
