/*
 * Looks through the optional-field set-up for the first required field that would hinder creating
 * contacts. It reads the header record and, if that exists, walks the details until one fails a
 * test.
 */
#include "screens/convertcontacts/CrmSetupCheck.h"

#include "platform/base/Variant.h"
#include "platform/store/View.h"

namespace qz {

namespace {

constexpr int kSetupKeyField = 1;
constexpr int kDefaultSetField = 9;
constexpr int kRequiredField = 10;
constexpr int kInsertedField = 11;

bool IsZero(platform::store::View& view, int field) {
    return view.GetFields().ByNumber(field).Value().ToInt32() == 0;
}

}  // namespace

std::string CheckCrmSetup(bool optionalFieldsLicensed, platform::store::View* header,
                          platform::store::View* details, const CrmSetupTexts& texts) {
    if (!optionalFieldsLicensed || header == nullptr || details == nullptr) return {};
    header->RecordClear();
    header->GetFields().ByNumber(kSetupKeyField).PutWithoutVerification(platform::Variant(0));
    if (!header->Read()) return {};
    details->RecordClear();
    details->Browse("", true);
    while (details->Fetch()) {
        // Optional fields that are not required cannot fail the check.
        if (IsZero(*details, kRequiredField)) continue;
        // The default is tested before insertion, so a field lacking both reports noDefault.
        if (IsZero(*details, kDefaultSetField)) return texts.noDefault;
        if (IsZero(*details, kInsertedField)) return texts.notInserted;
    }
    return {};
}

}  // namespace qz
