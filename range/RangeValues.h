#pragma once

#include <string>

#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"

// Conversions between the values of From and To controls and the texts they are saved and
// defaulted as: dates in the user's short form or as yyyymmdd, times as HH:MM:SS or hhmmss.
namespace qz::RangeValues {

// The value as the user reads it ("" for an empty value).
std::string Text(const platform::Variant& value);
// A date from "MM/DD/YYYY" or "yyyymmdd"; an empty text or one that is no date gives an empty
// value.
platform::Variant ParseDate(const std::string& text);
// A time from "HH:MM:SS" or "hhmmss"; an empty text or one that is no time gives an empty value.
platform::Variant ParseTime(const std::string& text);
// The stored value of the list entry whose text equals text without regard to case; entry 0's
// value when none does; empty for an empty list.
platform::Variant ListValue(const platform::store::FieldDef& def, const std::string& text);
// The text of the list entry that holds value (yes/no values as 1 and 0); "" when none does.
std::string ListText(const platform::store::FieldDef& def, const platform::Variant& value);

}  // namespace qz::RangeValues
