#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "support/Dictionary.h"

namespace platform::erp {
class DatabaseLink;
}
namespace platform::store {
class Field;
class View;
}  // namespace platform::store

// Display texts of view fields and their presentation lists (Globals module).
namespace qz::Globals {

// The value as display text by the field's type: dates, times and decimals through the field
// formatter, list-presented numbers and booleans as their list text, booleans "True"/"False".
std::string FieldValueText(const platform::store::Field& field);
// The field formatter's text (decimals: the field's own); the value's default text on failure.
std::string DateFieldText(const platform::store::Field& field);
std::string TimeFieldText(const platform::store::Field& field);
std::string DecimalFieldText(const platform::store::Field& field);
// By presentation: plain decimals grouped with the field's decimals, masked values through the
// mask without trailing blanks, list values as their list text, else the default text.
// Failures are raised.
std::string FormatFieldForDisplay(const platform::store::Field& field);
// The field formatter's text with the given decimals (default: the field's own); option, when
// given, is the formatter's second option. Failures are raised unchanged.
std::string FormatNumberField(const platform::store::Field& field,
                              std::optional<bool> option = std::nullopt,
                              std::optional<int> decimals = std::nullopt);
// The field's value (negated when asked; the record is not touched) with the decimals of the
// currency of that code on link, or 3 for an empty code. An unknown code raises 91.
std::string FormatAmount(const platform::store::Field& field, platform::erp::DatabaseLink& link,
                         const std::string& currencyCode, bool negate = false);
// The stored value of the list entry whose text equals text (any case); the first entry's value
// when none does; empty for a field without a list.
platform::Variant PresentationStringToValue(const platform::store::Field& field,
                                            const std::string& text);
// For a list-presented field the text of the entry whose value's text equals valueText (a
// boolean field reads valueText as a boolean first); otherwise, or without a match, valueText.
std::string ValueToPresentationString(const platform::store::Field& field,
                                      const std::string& valueText);
// Field number (as 32-bit integer) to value, in list order; a repeated number raises 457.
DictionaryPtr FieldValuesByID(platform::store::View& view, const std::vector<int>& fieldNumbers);
// Sets every field of the view's current key to its lowest value.
void SetKeyFieldsToMin(platform::store::View& view);
// True when the field's flag word has its value-2 bit set, except for a field of type code 2.
bool TestFieldFlag(const platform::store::Field& field);
// "RSN_INIT" ... "RSN_REFRESH_RECNOTFOUND" for 0 to 17, else the code's decimal text.
std::string ReasonName(int reasonCode);

}  // namespace qz::Globals
