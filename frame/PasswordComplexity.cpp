/*
 * Decides by version number alone; the product update matters only for 6.9, so 7.0 qualifies with
 * any.
 */
#include "frame/PasswordComplexity.h"

#include "support/GlobalsText.h"

namespace qz {

bool IncreasedPasswordComplexity(int major, int minor, std::string_view productUpdate) {
    if (major > 6) return true;
    return major == 6 && minor == 9 && Globals::CompareVersions(productUpdate, "2") >= 0;
}

}  // namespace qz
