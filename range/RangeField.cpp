/*
 * Derives what a Select-By row needs from its field: the name, the default range and whether a To
 * value is shown. Initialize comes first, because it overwrites the name and both bounds that the
 * setters adjust afterwards.
 */
#include "range/RangeField.h"

#include <algorithm>

#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"

namespace qz {

namespace {
constexpr const char* kOptionalPrefix = "O.";

bool HasOptionalPrefix(const std::string& name) {
    return name.size() >= 2 && platform::os::EqualsNoCase(name.substr(0, 2), kOptionalPrefix);
}

bool IsListField(const platform::store::FieldDef& def) {
    return def.presentation == platform::store::kPresentList && !def.list.empty();
}

bool ByValue(const platform::store::ListEntry& a, const platform::store::ListEntry& b) {
    return a.value < b.value;
}
}  // namespace

void RangeField::Initialize(FieldRef field) {
    dsField = std::move(field);
    name_ = dsField.Name();
    Description = dsField.Description();
    if (dsField.DataSource() != nullptr) ViewID = dsField.DataSource()->ViewID();
    if (dsField.Type() == platform::store::FieldType::Text) {
        minvalue = platform::Variant(std::string());
        maxvalue = dsField.MaxValue();
    } else if (IsListField(dsField.Def())) {
        // The type's bounds are no entry of the list: the row would show and filter on none.
        const auto& list = dsField.Def().list;
        // Compares values rather than positions, as the list need not be sorted: entries 3, 1, 2
        // give the range 1 to 3. IsListField has ruled out an empty list, so both iterators can be
        // dereferenced.
        const auto [lowest, highest] = std::minmax_element(list.begin(), list.end(), ByValue);
        minvalue = platform::Variant(lowest->value);
        maxvalue = platform::Variant(highest->value);
    } else {
        minvalue = dsField.MinValue();
        maxvalue = dsField.MaxValue();
    }
}

std::string RangeField::Name() const {
    if (optfield_ && HasOptionalPrefix(name_)) return name_.substr(2);
    return name_;
}

void RangeField::Setoptfield(bool value) {
    optfield_ = value;
    // The check keeps a second call from adding the prefix twice.
    if (value && !HasOptionalPrefix(name_)) name_ = kOptionalPrefix + name_;
}

void RangeField::Setallowall(bool value) {
    allowall_ = value;
    // Clearing the flag later does not bring the earlier lower bound back.
    if (value) minvalue = platform::Variant(std::int32_t{-1});
    showto = !value;
}

void RangeField::Setsellist(bool value) {
    sellist_ = value;
    showto = !value;
}

}  // namespace qz
