/*
 * Converts values between what callers hand in, what a record holds and what a database column
 * stores. On the way in, CoerceFieldValue picks a helper by the field's type, and a value that
 * does not fit ends in Refuse, which throws; IsFieldValue tells beforehand whether that conversion
 * can be skipped. On the way back, FromColumnValue tries the direct readers for stored integers,
 * reals and texts and falls back to the same coercion. RequireListed expects a value that has
 * already been coerced.
 */
#include "platform/store/FieldValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"

namespace platform::store {

namespace {

// Refuse puts this text in front of its message and RefusalReason strips it again, so both must
// build it here to stay in step.
std::string RefusalPrefix(const FieldDef& field) {
    return "Field " + field.name + " (" + field.description + "): ";
}

[[noreturn]] void Refuse(const FieldDef& field, const std::string& problem) {
    throw PlatformError(errors::kTypeMismatch, "View", RefusalPrefix(field) + problem);
}

// Dates, times and switches count as numbers too, which is why CompareFieldValues orders them as
// decimals.
bool IsNumberType(FieldType type) { return type != FieldType::Text; }

// Number held by `value`; a text is accepted only when it reads as a number.
Decimal NumberOf(const FieldDef& field, const Variant& value) {
    if (const std::string* text = value.HeldText()) {
        auto parsed = Decimal::Parse(*text);
        // A text that is empty or holds only spaces counts as zero instead of being refused, so
        // clearing an entry in a number field works.
        if (!parsed && text->find_first_not_of(' ') == std::string::npos) return Decimal();
        if (!parsed) Refuse(field, "\"" + *text + "\" is not a number.");
        return *parsed;
    }
    // The conversion's own error does not name the field, so it is replaced by a refusal that
    // does.
    try {
        return value.ToDecimal();
    } catch (const PlatformError&) {
        Refuse(field, "the value is not a number.");
    }
}

bool IsWholeType(VariantType type) {
    return type == VariantType::kInt16 || type == VariantType::kInt32 ||
           type == VariantType::kInt64;
}

// Returns a whole number between `low` and `high`, both included, or refuses. Values already held
// as integers are only range-checked; everything else goes through NumberOf, so the text "12" is
// accepted and "12.5" is refused.
std::int64_t WholeNumber(const FieldDef& field, const Variant& value, std::int64_t low,
                         std::int64_t high) {
    if (IsWholeType(value.Type())) {
        const std::int64_t whole = value.ToInt64();
        if (whole < low || whole > high) Refuse(field, std::to_string(whole) + " is out of range.");
        return whole;
    }
    Decimal number = NumberOf(field, value);
    if (number.Scale() != 0) Refuse(field, number.ToString() + " is not a whole number.");
    // The digit count is tested first because 18 digits always fit in 64 bits; the short circuit
    // keeps ToInt from being called on anything longer.
    if (number.IntegerDigits() > 18 || number.ToInt() < low || number.ToInt() > high) {
        Refuse(field, number.ToString() + " is out of range.");
    }
    return number.ToInt();
}

Variant CoerceText(const FieldDef& field, const Variant& value) {
    const std::string* held = value.HeldText();
    // Trailing blanks are removed before the size check and so never count: "AB" followed by three
    // spaces fits a field of size 2. A value that is not text is stored as its text form.
    std::string text = held != nullptr ? TrimRight(*held) : TrimRight(value.ToText());
    // A size of 0 or less means no limit. The length is counted in bytes, so a character encoded
    // in several bytes uses up several places.
    if (field.size > 0 && static_cast<int>(text.size()) > field.size) {
        Refuse(field,
               "\"" + text + "\" is longer than " + std::to_string(field.size) + " characters.");
    }
    return Variant(std::move(text));
}

// 10 to the power `n` (0 to 25), in millionths of a unit.
constexpr __int128 PowerInMillionths(int n) {
    // Starting at one million puts the powers in the unit of Decimal::Millionths, so they compare
    // directly. The largest, for n = 25, is 10^31 and still fits in 128 bits.
    __int128 power = 1'000'000;
    for (int i = 0; i < n; ++i) power *= 10;
    return power;
}

// Built at compile time and indexed by a count of whole digits: entry 3 is 1000 in millionths, and
// a number below it has at most three digits before the point.
constexpr std::array<__int128, Decimal::kMaxDigits + 1> kPowersInMillionths = [] {
    std::array<__int128, Decimal::kMaxDigits + 1> powers{};
    for (int n = 0; n <= Decimal::kMaxDigits; ++n)
        powers[static_cast<size_t>(n)] = PowerInMillionths(n);
    return powers;
}();

// Whether the field keeps `number` as it stands: no digits past its decimals, within its size
// and within the 15 significant digits of a stored fraction. Answers false for what it cannot
// tell cheaply (the conversion decides those).
bool FitsAsItStands(const FieldDef& field, const Decimal& number) {
    // Indexed by the decimals allowed: the millionths must be a multiple of the step. With 2
    // decimals the step is 10,000, so 12.34 (12,340,000) passes and 12.345 (12,345,000) leaves
    // 5,000 over and fails.
    static constexpr std::int64_t kSteps[] = {1'000'000, 100'000, 10'000, 1'000, 100, 10, 1};
    const int decimals = std::min(field.decimals, Decimal::kMaxDecimals);
    const int whole = (field.size > 0 ? field.size : Decimal::kMaxDigits) - field.decimals;
    const __int128 units = number.Millionths();
    const __int128 size = units < 0 ? -units : units;
    // These tests guard the two table lookups below against an index out of range, and let the
    // remainder be taken in 64 bits instead of 128.
    if (decimals < 0 || whole < 0 || whole > Decimal::kMaxDigits ||
        size > std::numeric_limits<std::int64_t>::max())
        return false;
    const auto small = static_cast<std::int64_t>(size);
    if (small % kSteps[decimals] != 0 || size >= kPowersInMillionths[static_cast<size_t>(whole)])
        return false;
    // Whole numbers are exempt from the 15-digit limit because they are stored as INTEGER. A
    // fraction in a field with 4 decimals must stay below 10^11, leaving 11 digits before the
    // point and 4 after it.
    return small % 1'000'000 == 0 ||
           size < kPowersInMillionths[static_cast<size_t>(kMaxStoredDecimalDigits - decimals)];
}

Variant CoerceDecimal(const FieldDef& field, const Variant& value) {
    if (value.Type() == VariantType::kDecimal && FitsAsItStands(field, value.ToDecimal()))
        return value;
    Decimal number = NumberOf(field, value);
    int size = field.size > 0 ? field.size : Decimal::kMaxDigits;
    // Surplus decimals are rounded away, not refused. This comes before the size check because
    // rounding can carry into a new digit, as when 99.996 becomes 100 at 2 decimals.
    if (number.Scale() > field.decimals) number = number.Round(field.decimals);
    if (!number.Fits(size, field.decimals))
        Refuse(field, number.ToString() + " does not fit the field.");
    // Only fractions are limited, since they are stored as REAL. A number with 14 digits before
    // the point and 2 after it has 16 in all and is refused.
    if (number.Scale() > 0 && number.IntegerDigits() + number.Scale() > kMaxStoredDecimalDigits) {
        Refuse(field, number.ToString() + " has more than 15 significant digits.");
    }
    return Variant(number);
}

Variant CoerceDate(const FieldDef& field, const Variant& value) {
    const std::string* text = value.HeldText();
    // Catches words here so that the message speaks of a date; NumberOf would complain about a
    // number. A blank text passes and is read as 0.
    if (text != nullptr && !Decimal::Parse(*text) &&
        text->find_first_not_of(' ') != std::string::npos)
        Refuse(field, "\"" + *text + "\" is not a date.");
    std::int64_t date = value.Type() == VariantType::kDate ? value.ToDate()
                                                           : WholeNumber(field, value, 0, 99991231);
    // The range alone would let 20240230 through, so the calendar check follows, also for values
    // that already have the date type. The blank date is excepted from it.
    if (date != kBlankDate && !IsValidDate(static_cast<Date>(date))) {
        Refuse(field, std::to_string(date) + " is not a date.");
    }
    return Variant::FromDate(static_cast<Date>(date));
}

Variant CoerceTime(const FieldDef& field, const Variant& value) {
    std::int64_t time =
        value.Type() == VariantType::kTime ? value.ToTime() : WholeNumber(field, value, 0, 235959);
    // The upper bound of 235959 does not rule out sixty minutes, as in 126000, so the parts of the
    // time are checked as well.
    if (!IsValidTime(static_cast<Time>(time)))
        Refuse(field, std::to_string(time) + " is not a time.");
    return Variant::FromTime(static_cast<Time>(time));
}

}  // namespace

std::string TrimRight(const std::string& text) {
    // The qualified name is needed: inside this namespace a plain TrimRight finds only the
    // one-argument function being defined.
    return std::string(platform::TrimRight(text, kSpaces));
}

std::string UpperCase(std::string text) { return AsciiUpper(text); }

Variant DefaultFieldValue(const FieldDef& field) {
    switch (field.type) {
        case FieldType::Text:
            return Variant(std::string());
        case FieldType::Date:
            return Variant::FromDate(kBlankDate);
        case FieldType::Time:
            return Variant::FromTime(0);
        case FieldType::Real:
            return Variant(0.0);
        case FieldType::Decimal:
            return Variant(Decimal());
        case FieldType::Int16:
        case FieldType::Bool:
            // A switch gets a 16-bit 0 and not a Bool variant, the same form CoerceFieldValue
            // produces and IsFieldValue expects.
            return Variant(std::int16_t{0});
        case FieldType::Int32:
            return Variant(std::int32_t{0});
    }
    return Variant();
}

Variant CoerceFieldValue(const FieldDef& field, const Variant& value) {
    if (value.IsArray() || value.IsObject()) Refuse(field, "an object cannot be put into a field.");
    // Null never reaches the type helpers; it clears the field to its default.
    if (value.IsNull()) return DefaultFieldValue(field);
    switch (field.type) {
        case FieldType::Text:
            return CoerceText(field, value);
        case FieldType::Date:
            return CoerceDate(field, value);
        case FieldType::Time:
            return CoerceTime(field, value);
        case FieldType::Real:
            // Going through Decimal gives reals the same text and number checks as decimals, at
            // the cost of rounding to what a Decimal holds.
            return Variant(NumberOf(field, value).ToDouble());
        case FieldType::Decimal:
            return CoerceDecimal(field, value);
        case FieldType::Int16:
            // WholeNumber has already enforced the 16-bit range, so the cast loses nothing.
            return Variant(static_cast<std::int16_t>(WholeNumber(field, value, -32768, 32767)));
        case FieldType::Int32: {
            auto low = std::numeric_limits<std::int32_t>::min(),
                 high = std::numeric_limits<std::int32_t>::max();
            return Variant(static_cast<std::int32_t>(WholeNumber(field, value, low, high)));
        }
        case FieldType::Bool: {
            // Any number other than zero switches the field on, so 5 and 0.5 both become 1, while
            // a blank text becomes 0.
            bool on = value.Type() == VariantType::kBool ? value.ToBool()
                                                         : !NumberOf(field, value).IsZero();
            return Variant(static_cast<std::int16_t>(on ? 1 : 0));
        }
    }
    return value;
}

// False does not mean the value is unacceptable, only that it needs converting: an Int32 field
// answers false for a 16-bit 5, which CoerceFieldValue takes.
bool IsFieldValue(const FieldDef& field, const Variant& value) {
    switch (field.type) {
        case FieldType::Text: {
            const std::string* text = value.HeldText();
            return text != nullptr &&
                   (field.size <= 0 || static_cast<int>(text->size()) <= field.size) &&
                   (text->empty() || text->back() != ' ');
        }
        case FieldType::Date:
            return value.Type() == VariantType::kDate &&
                   (value.ToDate() == kBlankDate || IsValidDate(value.ToDate()));
        case FieldType::Time:
            return value.Type() == VariantType::kTime && IsValidTime(value.ToTime());
        case FieldType::Int16:
            return value.Type() == VariantType::kInt16;
        case FieldType::Int32:
            return value.Type() == VariantType::kInt32;
        case FieldType::Bool:
            return value.Type() == VariantType::kInt16 &&
                   (value.ToInt32() == 0 || value.ToInt32() == 1);
        case FieldType::Decimal:
            return value.Type() == VariantType::kDecimal &&
                   FitsAsItStands(field, value.ToDecimal());
        case FieldType::Real:
            return false;
    }
    return false;
}

// Text fields are left out because entries are matched by their integer value.
bool IsListField(const FieldDef& field) {
    return field.presentation == kPresentList && !field.list.empty() &&
           field.type != FieldType::Text;
}

// The result points into `field.list`, so it is valid only as long as that list is unchanged. When
// two entries share a text, the first one wins.
const ListEntry* ListEntryNamed(const FieldDef& field, const std::string& text) {
    if (!IsListField(field)) return nullptr;
    const std::string wanted = UpperCase(TrimRight(text));
    for (const ListEntry& entry : field.list)
        if (UpperCase(TrimRight(entry.text)) == wanted) return &entry;
    return nullptr;
}

void RequireListed(const FieldDef& field, const Variant& coerced) {
    if (!IsListField(field)) return;
    const std::int64_t value = coerced.ToInt64();
    std::string entries;
    for (const ListEntry& entry : field.list) {
        if (entry.value == value) return;
        // The list of allowed values is gathered during the search and used only if nothing
        // matches, giving for example "0 No, 1 Yes".
        entries += (entries.empty() ? "" : ", ") + std::to_string(entry.value) + " " + entry.text;
    }
    Refuse(field, std::to_string(value) + " is not one of its values (" + entries + ").");
}

std::string RefusalReason(const FieldDef& field, const std::string& message) {
    const std::string prefix = RefusalPrefix(field);
    return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

Variant ToColumnValue(const FieldDef& field, const Variant& value) {
    if (field.type == FieldType::Text) return Variant(TrimRight(value.ToText()));
    return value;
}

// A stored REAL holds a decimal of at most 15 significant digits, so scaling it by its
// field's decimals and rounding to the nearest integer gives that decimal back exactly.
Decimal DecimalFromStored(double value, int decimals) {
    static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
    int places = std::clamp(decimals, 0, Decimal::kMaxDecimals);
    double scaled = value * kPowers[places];
    // From 2^52 on a double has no fraction left to recover. The test also keeps infinities, NaN
    // and values too large for its result away from llround.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) {  // 2^52
        return Decimal::FromDouble(value).Round(decimals);
    }
    // With 2 decimals a stored 12.34 scales to about 1234 and rounds to exactly 1234; four more
    // factors of ten then give 12,340,000 millionths.
    __int128 units = std::llround(scaled);
    for (int i = places; i < Decimal::kMaxDecimals; ++i) units *= 10;
    return Decimal::FromMillionths(units);
}

Variant TextFieldValue(std::string text) {
    // Trimming makes a copy, so it is done only when the last character is a blank.
    if (!text.empty() && text.back() == ' ') text = TrimRight(text);
    return Variant(std::move(text));
}

bool FromStoredInteger(const FieldDef& field, std::int64_t column, Variant& value) {
    switch (field.type) {
        case FieldType::Date:
            value = Variant::FromDate(static_cast<Date>(column));
            return true;
        case FieldType::Time:
            value = Variant::FromTime(static_cast<Time>(column));
            return true;
        case FieldType::Decimal:
            value = Variant(Decimal::FromInt(column));
            return true;
        case FieldType::Int16:
        case FieldType::Bool:
            // An integer too large for the field is not cut down here; false sends FromColumnValue
            // on to the checked conversion, which refuses it for an Int16 and gives 1 for a
            // switch.
            if (column < -32768 || column > 32767) return false;
            value = Variant(field.type == FieldType::Bool ? static_cast<std::int16_t>(column != 0)
                                                          : static_cast<std::int16_t>(column));
            return true;
        case FieldType::Int32:
            if (column < std::numeric_limits<std::int32_t>::min() ||
                column > std::numeric_limits<std::int32_t>::max())
                return false;
            value = Variant(static_cast<std::int32_t>(column));
            return true;
        case FieldType::Text:
        case FieldType::Real:
            break;
    }
    return false;
}

bool FromStoredReal(const FieldDef& field, double column, Variant& value) {
    if (field.type == FieldType::Decimal) {
        value = Variant(DecimalFromStored(column, field.decimals));
        return true;
    }
    // A fraction in a column of any other type needs the checked conversion.
    if (field.type != FieldType::Real) return false;
    value = Variant(column);
    return true;
}

// The usual storage class of each type is taken as it stands; anything else is checked.
Variant FromColumnValue(const FieldDef& field, const Variant& column) {
    Variant value;
    switch (column.Type()) {
        case VariantType::kNull:
            return DefaultFieldValue(field);
        case VariantType::kText:
            if (field.type == FieldType::Text) return TextFieldValue(column.ToText());
            // Text found in a field of another type is not taken directly; the coercion below may
            // still read it as a number.
            break;
        case VariantType::kInt64:
            if (FromStoredInteger(field, column.ToInt64(), value)) return value;
            break;
        case VariantType::kDouble:
            if (FromStoredReal(field, column.ToDouble(), value)) return value;
            break;
        default:
            break;
    }
    try {
        return CoerceFieldValue(field, column);
    } catch (const PlatformError&) {
        // A row written by another program: keep what is there rather than fail the read.
        return column;
    }
}

int CompareFieldValues(const FieldDef& field, const Variant& a, const Variant& b) {
    if (field.type == FieldType::Text || !IsNumberType(field.type)) {
        return CompareNoCase(TrimRight(a.ToText()), TrimRight(b.ToText()));
    }
    if (field.type == FieldType::Real) {
        double x = a.ToDouble(), y = b.ToDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Converting both sides lets different number types meet, such as a date from a record and the
    // Decimal a filter holds as its literal.
    Decimal x = a.ToDecimal(), y = b.ToDecimal();
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace platform::store
