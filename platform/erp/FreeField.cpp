/*
 * Keeps a value together with a field definition that can be changed piece by piece. Create,
 * CopyDefinition and SetType put the value back to the definition's default, whereas changes of
 * size, decimals, list or mask leave the held value alone. SetValue fits a new value to the
 * definition and checks it against the list before storing it. ListEntryText does the list lookup
 * for ListText and for FieldFormatter.
 */
#include "platform/erp/FreeField.h"

#include <algorithm>

#include "platform/store/FieldValue.h"

namespace platform::erp {

void FreeField::Create(store::FieldType type, int option) {
    def_.type = type;
    def_.size = 0;
    def_.decimals = 0;
    def_.presentation = store::kPresentPlain;
    def_.list.clear();
    def_.mask.clear();
    option_ = option;
    value_ = store::DefaultFieldValue(def_);
}

void FreeField::CopyDefinition(const store::FieldDef& other) {
    // Name and description are picked before def_ is overwritten, since the assignment would lose
    // the field's own.
    std::string name = def_.name.empty() ? other.name : def_.name;
    std::string description = def_.description.empty() ? other.description : def_.description;
    def_ = other;
    def_.name = std::move(name);
    def_.description = std::move(description);
    def_.stored = true;
    value_ = store::DefaultFieldValue(def_);
}

void FreeField::SetType(store::FieldType type) {
    def_.type = type;
    value_ = store::DefaultFieldValue(def_);
}

void FreeField::SetSize(int size) { def_.size = std::max(size, 0); }

void FreeField::SetDecimals(int decimals) { def_.decimals = std::clamp(decimals, 0, 6); }

void FreeField::SetValue(const Variant& value) {
    // A whole number, yes/no, date or time field given its own value keeps it as it is.
    if (&value == &value_ && def_.type != store::FieldType::Text &&
        def_.type != store::FieldType::Real && def_.type != store::FieldType::Decimal)
        return;
    // Coercion and the list check work on a separate variant, so a throw from either leaves value_
    // as it was.
    Variant coerced = store::CoerceFieldValue(def_, value);
    // A list field takes only its entries' values; the value it holds stays acceptable.
    if (value_.IsNull() || store::CompareFieldValues(def_, coerced, value_) != 0)
        store::RequireListed(def_, coerced);
    value_ = std::move(coerced);
}

void FreeField::AppendListEntry(std::int32_t value, std::string text) {
    def_.list.push_back({value, std::move(text)});
}

void FreeField::InsertListEntry(int position, std::int32_t value, std::string text) {
    // The range is tested before the iterator is formed. With 3 entries, position 1 inserts ahead
    // of the second, while 3 or -1 goes to the end.
    auto at = position < 0 || static_cast<size_t>(position) >= def_.list.size()
                  ? def_.list.end()
                  : def_.list.begin() + position;
    def_.list.insert(at, {value, std::move(text)});
}

std::string FreeField::ListText() const { return ListEntryText(def_, value_); }

std::string ListEntryText(const store::FieldDef& def, const Variant& value) {
    std::int64_t current = 0;
    // A failed conversion counts as having no entry, so callers get an empty text instead of an
    // exception.
    try {
        current = value.ToInt64();
    } catch (...) {
        return {};
    }
    // When entries share a value, the first one gives the text.
    for (const auto& entry : def.list)
        if (entry.value == current) return entry.text;
    return {};
}

}  // namespace platform::erp
