/*
 * Turns typed text into a cell value and a stored cell back into display text. Parse tries the
 * number, date, time and bool readings in turn; a helper answers nullopt to pass the text on, and
 * what none of them accepts stays text. Shown goes the other way, choosing first by the value's
 * kind and then by the cell's number format. Neither direction keeps state between calls.
 */
#include "platform/office/CellEntry.h"

#include <cstdio>
#include <regex>

#include "platform/base/Decimal.h"
#include "platform/os/TextCase.h"

namespace platform::office {
namespace {

// The parts are all optional, so this also matches "", "+" and "."; NumberOf therefore asks for a
// digit as well. Commas must set off groups of three: "1,234" matches, "1,23" does not and ends up
// as text.
const std::regex kNumber(R"([+-]?(\d+|\d{1,3}(,\d{3})+)?(\.\d*)?([eE][+-]?\d+)?)");
const std::regex kUsDate(R"((\d{1,2})/(\d{1,2})/(\d{4}))");
const std::regex kTime(R"((\d{1,2}):(\d{2})(:(\d{2}))?)");

std::optional<CellValue> NumberOf(const std::string& text) {
    if (!std::regex_match(text, kNumber) || text.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    std::string plain;
    for (char c : text)
        if (c != ',') plain += c;
    // "E5" gets past both tests above but is refused here for want of a mantissa, so it stays
    // text.
    return CellValue::NumberFromText(plain);
}

std::optional<CellValue> DateOf(const std::string& text) {
    std::smatch match;
    if (std::regex_match(text, match, kUsDate)) {
        // The groups arrive as month, day, year, while MakeDate takes the year first. The pattern
        // admits 13/40/2026, so a kBlankDate result is taken to mean no such date.
        const Date date = MakeDate(std::stoi(match[3].str()), std::stoi(match[1].str()),
                                   std::stoi(match[2].str()));
        if (date != kBlankDate) return CellValue::FromDate(date);
        return std::nullopt;
    }
    // The length test limits this to a bare date such as 2026-12-17, whatever longer forms
    // DateFromIso may accept.
    if (auto date = DateFromIso(text); date && text.size() == 10) return CellValue::FromDate(*date);
    return std::nullopt;
}

std::optional<CellValue> TimeOf(const std::string& text) {
    std::smatch match;
    if (!std::regex_match(text, match, kTime)) return std::nullopt;
    const int seconds = match[4].matched ? std::stoi(match[4].str()) : 0;
    const Time time = MakeTime(std::stoi(match[1].str()), std::stoi(match[2].str()), seconds);
    // Midnight is 0 and a valid time, so the test is for a negative result, not for zero.
    if (time < 0) return std::nullopt;
    return CellValue::FromTime(time);
}

// "1234567" as "1,234,567"; a leading "-" stays in front.
std::string Grouped(const std::string& digits) {
    const bool negative = !digits.empty() && digits.front() == '-';
    const std::string body = negative ? digits.substr(1) : digits;
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in "1234567"
        // before the 2 (6 left) and the 5 (3 left). The i > 0 test keeps "123456" from starting
        // with one.
        if (i > 0 && (body.size() - i) % 3 == 0) out += ',';
        out += body[i];
    }
    return negative ? "-" + out : out;
}

// Decimals of a format "0" or "0.000"; nullopt for any other format.
std::optional<int> FixedDecimals(const std::string& format) {
    if (format == "0") return 0;
    if (format.size() < 3 || format.compare(0, 2, "0.") != 0) return std::nullopt;
    if (format.find_first_not_of('0', 2) != std::string::npos) return std::nullopt;
    // "0.000" has size 5, less the two characters of "0.", giving 3 decimals.
    return static_cast<int>(format.size() - 2);
}

// The pattern must take an int precision through ".*" and then one double, in that order.
std::string Printed(const char* pattern, int decimals, double number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, decimals, number);
    return buffer;
}

std::string FixedText(const CellValue& value, int decimals) {
    // A Decimal is formatted directly, without a detour through double that could alter its
    // digits.
    if (value.GetKind() == CellValue::Kind::kDecimal) return value.AsDecimal().ToString(decimals);
    return Printed("%.*f", decimals, value.AsDouble());
}

std::string NumberShown(const CellValue& value, const std::string& format) {
    if (format == "#,###") {
        const std::string whole = FixedText(value, 0);
        // "#" shows no digit for zero, so a number that rounds to zero shows as nothing. "-0"
        // comes from small negative doubles such as -0.0000004.
        return whole == "0" || whole == "-0" ? std::string{} : Grouped(whole);
    }
    if (auto decimals = FixedDecimals(format)) return FixedText(value, *decimals);
    if (format == "0.00E+00") return Printed("%.*E", 2, value.AsDouble());
    if (value.GetKind() == CellValue::Kind::kDecimal) return value.AsDecimal().ToString();
    return Printed("%.*G", 15, value.AsDouble());
}

std::string DateShown(const CellDate& date, const std::string& format) {
    if (date.date == kBlankDate || format == "hh:mm:ss") return TimeToText(date.time);
    std::string text = std::to_string(DateMonth(date.date)) + "/" +
                       std::to_string(DateDay(date.date)) + "/" +
                       std::to_string(DateYear(date.date));
    // A time of exactly midnight is left out, so a plain date shows without "00:00:00".
    if (date.time != 0) text += " " + TimeToText(date.time);
    return text;
}

}  // namespace

CellValue CellEntry::Parse(std::string_view typed, std::string_view numberFormat) {
    const std::string text(typed);
    if (text.empty()) return CellValue();
    // Must come before the readers, or "00123" in a text cell would turn into the number 123. The
    // empty test stands earlier still, so an empty entry clears a text cell too.
    if (numberFormat == "@") return CellValue::FromText(text);
    if (auto number = NumberOf(text)) return *number;
    if (auto date = DateOf(text)) return *date;
    if (auto time = TimeOf(text)) return *time;
    const std::string upper = os::AsciiUpper(text);
    if (upper == "TRUE" || upper == "FALSE") return CellValue::FromBool(upper == "TRUE");
    return CellValue::FromText(text);
}

std::string CellEntry::Shown(const Worksheet& sheet, int row, int column) {
    const Cell* cell = sheet.Find(row, column);
    if (cell == nullptr) return {};
    const CellValue& value = cell->value;
    switch (value.GetKind()) {
        case CellValue::Kind::kEmpty:
            return {};
        case CellValue::Kind::kText:
            return value.AsText();
        case CellValue::Kind::kBool:
            return value.AsBool() ? "TRUE" : "FALSE";
        case CellValue::Kind::kDate:
            return DateShown(value.AsDate(), cell->format.numberFormat);
        case CellValue::Kind::kDecimal:
        case CellValue::Kind::kDouble:
            return NumberShown(value, cell->format.numberFormat);
    }
    return {};
}

}  // namespace platform::office
