#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"

namespace platform::store {

// How a field's value is held in a record and in its column:
//   Text     std::string, stored without trailing blanks in a TEXT COLLATE NOCASE column
//   Date     Variant::FromDate (yyyymmdd), INTEGER          Time  Variant::FromTime (hhmmss),
//   INTEGER Int16    std::int16_t, INTEGER                          Int32 std::int32_t, INTEGER
//   Bool     std::int16_t 0 or 1, INTEGER
//   Real     double, REAL
//   Decimal  Decimal, NUMERIC: INTEGER when whole, else REAL; at most 15 significant digits,
//            so the stored number reads back exactly and compares numerically.
inline constexpr int kMaxStoredDecimalDigits = 15;

// The field's value of a cleared record: blank text, zero, blank date and time.
Variant DefaultFieldValue(const FieldDef& field);

// Converts `value` to the field's type after the type and size checks. Throws
// PlatformError(errors::kTypeMismatch) naming the field for text where a number belongs, a
// value too long or too large for the field, or a date or time that does not exist.
Variant CoerceFieldValue(const FieldDef& field, const Variant& value);
// True when CoerceFieldValue would give `value` back as it stands: text, whole numbers, dates,
// times and decimals held as the field holds them and within its limits (a value read from
// another field of the same shape). Reals always answer false (the conversion rounds them).
bool IsFieldValue(const FieldDef& field, const Variant& value);

// A field presented as a list (presentation 76 with entries) holds only its entries' values.
bool IsListField(const FieldDef& field);
// The entry of a list field whose text is `text` (letter case ignored); nullptr when none is.
const ListEntry* ListEntryNamed(const FieldDef& field, const std::string& text);
// Refuses, as CoerceFieldValue does, a coerced value of a list field that no entry holds.
void RequireListed(const FieldDef& field, const Variant& coerced);

// Why `field` refused a value: a refusal's message without the field's name, or the message as
// it stands when it is another's (a view's verification).
std::string RefusalReason(const FieldDef& field, const std::string& message);

// The record value as bound to its column, and a column value read back as the record value.
Variant ToColumnValue(const FieldDef& field, const Variant& value);
Variant FromColumnValue(const FieldDef& field, const Variant& column);
// The record value of a column that holds an INTEGER (or a REAL) where the field's type keeps
// it so, into `value`; false, `value` unchanged, when the column needs FromColumnValue.
bool FromStoredInteger(const FieldDef& field, std::int64_t column, Variant& value);
bool FromStoredReal(const FieldDef& field, double column, Variant& value);
// The value of a text field from its column's text (trailing blanks removed).
Variant TextFieldValue(std::string text);

// Text without trailing blanks.
std::string TrimRight(const std::string& text);
// ASCII letters in upper case, as names are compared.
std::string UpperCase(std::string text);
// Compares two record values of one field: texts without regard to case and trailing blanks,
// everything else as numbers. <0, 0 or >0.
int CompareFieldValues(const FieldDef& field, const Variant& a, const Variant& b);

}  // namespace platform::store
