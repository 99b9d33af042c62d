/*
 * Converts a Variant's held value to the type a caller asks for, throwing PlatformError on a
 * mismatch or overflow. ToDecimal and ToInt64 are the two hubs: the narrower integers, dates and
 * times go through ToInt64, while doubles, currency and most truth tests go through ToDecimal. The
 * switches depend on Type(), which casts the storage index to VariantType, so the enum and the
 * list of storage alternatives must keep the same order. Conversions are const and leave the held
 * value alone; SetText replaces it.
 */
#include "platform/base/Variant.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"

namespace platform {
namespace {

// Being noreturn lets the conversion switches end in a call to this without a return value after
// it.
[[noreturn]] void Mismatch(const char* to) {
    throw PlatformError(errors::kTypeMismatch, "Variant",
                        std::string("Type mismatch: cannot convert to ") + to);
}

[[noreturn]] void Overflowed() { throw PlatformError(errors::kOverflow, "Variant", "Overflow"); }

std::string TrimBlanks(const std::string& s) { return std::string(Trim(s)); }

std::string DoubleText(double v) {
    char buf[64];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3, not
    // 0.30000000000000004.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

Variant Variant::NewArray(int lowerBound, int count) {
    auto a = std::make_shared<VariantArray>();
    a->lowerBound = lowerBound;
    // A negative count gives an empty array, whose UpperBound() is lowerBound - 1. The new items
    // are Empty Variants; a lower bound of 1 and a count of 3 number them 1 to 3.
    a->items.resize(static_cast<size_t>(count < 0 ? 0 : count));
    return Variant(a);
}

void Variant::SetText(std::string_view text) {
    if (auto* held = std::get_if<std::string>(&value_)) {
        held->assign(text);
    } else {
        value_.emplace<std::string>(text);
    }
}

bool Variant::IsNumeric() const {
    switch (Type()) {
        case VariantType::kBool:
        case VariantType::kInt16:
        case VariantType::kInt32:
        case VariantType::kInt64:
        case VariantType::kDouble:
        case VariantType::kDecimal:
        case VariantType::kCurrency:
        case VariantType::kEmpty:
            return true;
        case VariantType::kText:
            // The text is parsed as it stands, whereas ToDecimal trims blanks first. Dates and
            // times count as not numeric here although ToDecimal converts them.
            return Decimal::Parse(std::get<std::string>(value_)).has_value();
        default:
            return false;
    }
}

std::string Variant::ToText() const {
    switch (Type()) {
        case VariantType::kEmpty:
        case VariantType::kNull:
            return {};
        case VariantType::kBool:
            return std::get<bool>(value_) ? "True" : "False";
        case VariantType::kInt16:
            return std::to_string(std::get<std::int16_t>(value_));
        case VariantType::kInt32:
            return std::to_string(std::get<std::int32_t>(value_));
        case VariantType::kInt64:
            return std::to_string(std::get<std::int64_t>(value_));
        case VariantType::kDouble:
            return DoubleText(std::get<double>(value_));
        case VariantType::kDecimal:
            return std::get<Decimal>(value_).ToString();
        case VariantType::kCurrency:
            return std::get<Currency>(value_).ToString();
        case VariantType::kText:
            return std::get<std::string>(value_);
        case VariantType::kDate: {
            Date d = std::get<DateValue>(value_).value;
            // Date 0 stands for no date and gives empty text; a time of 0 still gives "0".
            return d == 0 ? std::string() : std::to_string(d);
        }
        case VariantType::kTime:
            return std::to_string(std::get<TimeValue>(value_).value);
        case VariantType::kBytes: {
            const auto& b = std::get<Bytes>(value_);
            return std::string(b.begin(), b.end());
        }
        default:
            Mismatch("text");
    }
}

Decimal Variant::ToDecimal() const {
    switch (Type()) {
        case VariantType::kEmpty:
            return Decimal();
        case VariantType::kBool:
            // True converts to -1, not 1, and ToInt64 keeps to the same rule.
            return Decimal::FromInt(std::get<bool>(value_) ? -1 : 0);
        case VariantType::kInt16:
        case VariantType::kInt32:
        case VariantType::kInt64:
        case VariantType::kDate:
        case VariantType::kTime:
            // ToInt64 must keep a case of its own for each of these types. Its default branch
            // calls ToDecimal, so a type handled by neither side would send the two calling each
            // other without end.
            return Decimal::FromInt(ToInt64());
        case VariantType::kDouble:
            return Decimal::FromDouble(std::get<double>(value_));
        case VariantType::kDecimal:
            return std::get<Decimal>(value_);
        case VariantType::kCurrency:
            return std::get<Currency>(value_).ToDecimal();
        case VariantType::kText: {
            std::string t = TrimBlanks(std::get<std::string>(value_));
            // Blank text is a mismatch here, while an Empty value converts to zero.
            if (t.empty()) Mismatch("number");
            auto d = Decimal::Parse(t);
            if (!d) Mismatch("number");
            return *d;
        }
        default:
            Mismatch("number");
    }
}

std::int64_t Variant::ToInt64() const {
    switch (Type()) {
        case VariantType::kEmpty:
            return 0;
        case VariantType::kBool:
            return std::get<bool>(value_) ? -1 : 0;
        case VariantType::kInt16:
            return std::get<std::int16_t>(value_);
        case VariantType::kInt32:
            return std::get<std::int32_t>(value_);
        case VariantType::kInt64:
            return std::get<std::int64_t>(value_);
        case VariantType::kDate:
            return std::get<DateValue>(value_).value;
        case VariantType::kTime:
            return std::get<TimeValue>(value_).value;
        case VariantType::kDouble: {
            double v =
                std::nearbyint(std::get<double>(value_));  // banker's rounding, as the platform
            // The negated test also catches NaN, which fails both comparisons. The bounds lie just
            // inside the 64-bit range, so the cast below is always defined.
            if (!(v >= -9.2e18 && v <= 9.2e18)) Overflowed();
            return static_cast<std::int64_t>(v);
        }
        default: {
            Decimal d = ToDecimal();
            Decimal r = d.Round(0);
            // Halves go to the even neighbour.
            if ((d - d.Round(0, RoundMode::Truncate)).Abs() == Decimal::Parse("0.5").value() &&
                r.ToInt() % 2 != 0) {
                // One neighbour of a half is even, so an odd result of rounding away from zero is
                // replaced by the truncated value: 2.5 goes from 3 to 2, while 3.5 stays at 4. The
                // remainder is compared with zero because -3 % 2 is -1.
                r = d.Round(0, RoundMode::Truncate);
            }
            return r.ToInt();
        }
    }
}

std::int32_t Variant::ToInt32() const {
    std::int64_t v = ToInt64();
    // The range is tested on the 64-bit value, before the cast could drop high bits.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        Overflowed();
    return static_cast<std::int32_t>(v);
}

std::int16_t Variant::ToInt16() const {
    std::int64_t v = ToInt64();
    // Rounding has already happened in ToInt64, so 32767.4 fits as 32767 while 32768 overflows.
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        Overflowed();
    return static_cast<std::int16_t>(v);
}

double Variant::ToDouble() const {
    // A held double is returned directly, which spares it the detour through Decimal.
    if (Type() == VariantType::kDouble) return std::get<double>(value_);
    return ToDecimal().ToDouble();
}

Currency Variant::ToCurrency() const {
    if (Type() == VariantType::kCurrency) return std::get<Currency>(value_);
    return Currency::FromDecimal(ToDecimal());
}

bool Variant::ToBool() const {
    switch (Type()) {
        case VariantType::kBool:
            return std::get<bool>(value_);
        case VariantType::kText: {
            const std::string t = AsciiLower(Trim(std::get<std::string>(value_)));
            if (t == "true") return true;
            if (t == "false") return false;
            // Text other than the two words must read as a number, so "0" is False and blank text
            // is a mismatch rather than False.
            return !ToDecimal().IsZero();
        }
        default:
            return !ToDecimal().IsZero();
    }
}

Date Variant::ToDate() const {
    if (Type() == VariantType::kDate) return std::get<DateValue>(value_).value;
    if (Type() == VariantType::kText) {
        std::string t = TrimBlanks(std::get<std::string>(value_));
        // Blank text means no date, matching the empty text ToText gives for date 0. Without this
        // return it would reach ToInt64 and fail as a mismatch.
        if (t.empty()) return 0;
        if (auto iso = DateFromIso(t)) return *iso;
    }
    std::int64_t v = ToInt64();
    // Zero passes without the calendar check because it stands for no date.
    if (v != 0 && !IsValidDate(static_cast<Date>(v))) Mismatch("date");
    return static_cast<Date>(v);
}

Time Variant::ToTime() const {
    if (Type() == VariantType::kTime) return std::get<TimeValue>(value_).value;
    std::int64_t v = ToInt64();
    // Zero gets no exemption here, unlike in ToDate; IsValidTime decides on every converted value.
    if (!IsValidTime(static_cast<Time>(v))) Mismatch("time");
    return static_cast<Time>(v);
}

Bytes Variant::ToBytes() const {
    if (Type() == VariantType::kBytes) return std::get<Bytes>(value_);
    // Other types give the characters of their text form, so the number 12 becomes the two bytes
    // of "12". Empty and Null give no bytes.
    std::string t = ToText();
    return Bytes(t.begin(), t.end());
}

std::shared_ptr<Object> Variant::ToObject() const {
    // Empty counts as no object, so As<T>() returns nullptr both for Empty and for an object of
    // another class, but throws for other types such as text.
    if (Type() == VariantType::kEmpty) return nullptr;
    if (Type() != VariantType::kObject) Mismatch("object");
    return std::get<std::shared_ptr<Object>>(value_);
}

std::shared_ptr<VariantArray> Variant::ToArray() const {
    if (Type() != VariantType::kArray) Mismatch("array");
    // The array is shared, not copied: changes made through the result show in every Variant
    // holding the same array. Unlike ToObject, an Empty value throws here.
    return std::get<std::shared_ptr<VariantArray>>(value_);
}

}  // namespace platform
