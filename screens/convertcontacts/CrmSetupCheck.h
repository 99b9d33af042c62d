#pragma once

#include <string>

namespace platform::store {
class View;
}

namespace qz {

struct CrmSetupTexts {
    std::string noDefault;    // a required optional field has no default value
    std::string notInserted;  // a required optional field is not inserted automatically
};

// The CRM optional-field set-up's first fault as its message: record 0 of the set-up header
// (MT0410) and, for each required field of its details (MT0405), a default value and automatic
// insertion. Empty when the set-up lets contacts be created; always empty when optional fields
// are not licensed or the set-up record does not exist.
std::string CheckCrmSetup(bool optionalFieldsLicensed, platform::store::View* header,
                          platform::store::View* details, const CrmSetupTexts& texts);

}  // namespace qz
