/*
 * Builds cell values and decides whether a number is kept as an exact Decimal or as a double.
 * NumberFromText first tries the digits as written and falls back on NumberFromDouble, which tries
 * again with the number rounded to 15 significant digits; both go through ExactDecimal. What fits
 * neither time is stored as a double. ToVariant hands the finished value on to code that works
 * with Variant.
 */
#include "platform/office/CellValue.h"

#include <charconv>
#include <cmath>

namespace platform::office {
namespace {

// Digits after the decimal point of a plain number text, or -1 when it has an exponent.
int PlainDecimals(std::string_view text) {
    if (text.find_first_of("eE") != std::string_view::npos) return -1;
    std::size_t point = text.find('.');
    // "12.50" has size 5 and its point at 2, giving 5 - 2 - 1 = 2 decimals.
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

std::optional<Decimal> ExactDecimal(std::string_view text) {
    int decimals = PlainDecimals(text);
    // The negative case is a text with an exponent; callers then fall back on a double.
    if (decimals < 0 || decimals > Decimal::kMaxDecimals) return std::nullopt;
    return Decimal::Parse(text);
}

}  // namespace

CellValue CellValue::FromText(std::string text) { return CellValue(Storage(std::move(text))); }
CellValue CellValue::FromDecimal(const Decimal& number) { return CellValue(Storage(number)); }
CellValue CellValue::FromDouble(double number) { return CellValue(Storage(number)); }
CellValue CellValue::FromDate(Date date, Time time) {
    return CellValue(Storage(CellDate{date, time}));
}
CellValue CellValue::FromTime(Time time) { return CellValue(Storage(CellDate{kBlankDate, time})); }
CellValue CellValue::FromBool(bool value) { return CellValue(Storage(value)); }

std::optional<CellValue> CellValue::NumberFromText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed, so "12abc" is refused, and so is "1e999", which is out of
    // range for a double.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Working from the text keeps its digits exact. "1.5E3" is refused here for its exponent, but
    // NumberFromDouble prints it as "1500" and gets a Decimal after all.
    if (auto exact = ExactDecimal(text)) return FromDecimal(*exact);
    return NumberFromDouble(number);
}

std::optional<CellValue> CellValue::NumberFromDouble(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    char buffer[40];
    // Rounding to 15 digits turns 0.30000000000000004 into "0.3", which becomes a Decimal. 1e15
    // prints as "1e+15", and the exponent keeps it a double.
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 15);
    if (error == std::errc()) {
        if (auto exact =
                ExactDecimal(std::string_view(buffer, static_cast<std::size_t>(end - buffer)))) {
            return FromDecimal(*exact);
        }
    }
    return FromDouble(number);
}

double CellValue::AsDouble() const {
    if (GetKind() == Kind::kDecimal) return AsDecimal().ToDouble();
    // Throws std::bad_variant_access when the value is not a number.
    return std::get<double>(value_);
}

Variant CellValue::ToVariant() const {
    switch (GetKind()) {
        case Kind::kEmpty:
            return Variant::Null();
        case Kind::kText:
            return Variant(AsText());
        case Kind::kDecimal:
            return Variant(AsDecimal());
        case Kind::kDouble:
            return Variant(AsDouble());
        case Kind::kDate:
            // A blank date marks a time of day alone. For a real date the time of day is not
            // carried into the Variant.
            return AsDate().date == kBlankDate ? Variant::FromTime(AsDate().time)
                                               : Variant::FromDate(AsDate().date);
        case Kind::kBool:
            return Variant(AsBool());
    }
    return Variant::Null();
}

}  // namespace platform::office
