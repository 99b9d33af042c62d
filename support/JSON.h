#pragma once

#include <string>
#include <string_view>

#include "platform/base/Variant.h"

// The JSON module: a lenient reader for the single-quoted records of the range engine and the
// finders, and a compact writer. The module's error text belongs to the last text read.
namespace qz::JSON {

// A Dictionary (held as an object) when the first token is "{", a Collection for "[", otherwise
// an empty value with the error text "Invalid JSON". Never throws; complaints go to
// ParserErrors() and the result holds what was read before a fault.
platform::Variant Parse(std::string_view text);
// JSON text without blanks: null, true/false, quoted escaped texts, quoted dates in the user's
// short form, numbers with "." as decimal point, Dictionary as object, Collection and arrays as
// lists (an array of several dimensions as nested lists), an empty value as null; other objects and
// parts that fail are left out.
std::string ToText(const platform::Variant& value);
// Rows separated by "|", texts by "~", paired as key, value: the records as one JSON text;
// "null" for an empty text. A row with an odd number of texts raises 9.
std::string RecordsToText(std::string_view records);

std::string ParserErrors();
// Empties the error text; answers false.
bool ClearErrors();
void ResetErrors();

}  // namespace qz::JSON
