/*
 * Decides which fields the Select-By combos offer and keeps a user's own choice in the saved
 * settings. The list is built on first request and cached until it is forgotten, cleared or
 * replaced. A saved list consists of a count and one field description per position, so it is
 * matched to the fields by description when read back. Without a settings service, a user-defined
 * list comes out empty.
 */
#include "range/RangeSelectByList.h"

#include <algorithm>
#include <cctype>

#include "platform/os/TextCase.h"
#include "range/RangeContext.h"
#include "range/RangeField.h"
#include "range/RangeFieldSet.h"

namespace qz {

using platform::Variant;

namespace {

constexpr const char* kListCount = "RLDS";
constexpr const char* kListField = "RFLD";

// A whole number of decimal digits; 0 for anything else.
int WholeNumber(const std::string& raw) {
    const std::string text(platform::os::TrimBlanks(raw));
    // Nine digits at most keep the value within a 32-bit int, so stoi cannot overflow. " 12 "
    // gives 12, while "-3", "12a" and a ten-digit number give 0.
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return 0;
    }
    return std::stoi(text);
}

}  // namespace

RangeSelectByList::RangeSelectByList(RangeContext& context, RangeFieldSet& fields)
    : cx_(context), setup_(context.setup), fields_(fields) {}

int RangeSelectByList::SavedNumber(const std::string& keyword) {
    return cx_.services.settings != nullptr
               ? WholeNumber(cx_.services.settings->GetProperty(keyword, {}))
               : 0;
}

// The saved list never holds more entries than there are fields, whatever the count says.
int RangeSelectByList::SavedListCount() {
    // A saved count of 50 with 8 fields gives 8, which bounds the loops that read and clear
    // entries; a negative field count is taken as 0.
    return std::min(SavedNumber(cx_.SettingKeyWord(kListCount)), std::max(fields_.Fields(), 0));
}

// The reference is to the member itself, which later calls can reset; a caller that needs the list
// for longer should copy the pointer.
const DictionaryPtr& RangeSelectByList::RangeList() {
    if (!rangeList_) BuildRangeList();
    return rangeList_;
}

void RangeSelectByList::BuildRangeList() {
    if (rangeList_) return;
    // The dictionary is set before it is filled, so a list that turns out empty also counts as
    // built and is not built again at every request.
    rangeList_ = std::make_shared<Dictionary>();
    if (!setup_.bUserDefinedRangeFields) {
        for (int i = 2; i <= fields_.Fields(); ++i) {
            if (fields_.field(i)->defaultrange)
                rangeList_->Add(Variant(static_cast<std::int16_t>(i)), Variant(fields_.field(i)));
        }
        return;
    }
    int count = SavedListCount();
    // With no settings both counts are 0, so the loop that reads from the service is not entered.
    if (count == 0) count = SaveDefaultRangeList();
    for (int k = 0; k < count; ++k) {
        const std::string description =
            cx_.services.settings->GetProperty(cx_.PropertyKeyWord(kListField, k), {});
        const int index = fields_.FieldIndexByDescription(description);
        const Variant key(static_cast<std::int16_t>(index));
        // Descriptions that resolve to an index below 2 and repeated fields are passed over: three
        // saved entries of which two name the same field give a list of two.
        if (index >= 2 && !rangeList_->Exists(key))
            rangeList_->Add(key, Variant(fields_.field(index)));
    }
}

int RangeSelectByList::SaveDefaultRangeList() {
    if (cx_.services.settings == nullptr) return 0;
    int count = 0;
    for (int i = 2; i <= fields_.Fields(); ++i) {
        if (!fields_.field(i)->defaultrange) continue;
        // The count is rewritten with each entry. If fields 3 and 5 have a default range, "1" is
        // saved with position 0, then "2" with position 1.
        cx_.services.settings->SetProperty(cx_.SettingKeyWord(kListCount),
                                           std::to_string(count + 1));
        cx_.services.settings->SetProperty(cx_.PropertyKeyWord(kListField, count),
                                           fields_.field(i)->Description);
        ++count;
    }
    return count;
}

void RangeSelectByList::ClearRangeList() {
    rangeList_.reset();
    if (cx_.services.settings == nullptr) return;
    // The count must be read before it is cleared; afterwards it would read as 0 and the entries
    // would stay in the settings.
    const int count = SavedListCount();
    cx_.services.settings->ClearProperty(cx_.SettingKeyWord(kListCount));
    for (int k = 0; k < count; ++k)
        cx_.services.settings->ClearProperty(cx_.PropertyKeyWord(kListField, k));
}

void RangeSelectByList::Replace(const Dictionary& chosen) {
    // Clearing first removes old entries beyond the length of a shorter new list. It also drops
    // this object's hold on its current list, so the caller must keep `chosen` alive itself.
    ClearRangeList();
    if (cx_.services.settings != nullptr) {
        for (int k = 0; k < chosen.Count(); ++k) {
            cx_.services.settings->SetProperty(cx_.SettingKeyWord(kListCount),
                                               std::to_string(k + 1));
            cx_.services.settings->SetProperty(cx_.PropertyKeyWord(kListField, k),
                                               chosen.ItemAt(k).As<RangeField>()->Description);
        }
    }
    // The list is read back from the settings rather than copied. For a user-defined list, an
    // empty choice leaves no saved count, so the default-range fields are saved and offered again.
    BuildRangeList();
}

}  // namespace qz
