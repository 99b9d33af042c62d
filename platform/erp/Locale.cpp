/*
 * Converts dates, times and numbers to display text and reads typed numbers and dates back.
 * Formatting gives an empty text for an invalid date or time, and parsing gives no value for input
 * it refuses, so neither reports bad input by throwing here. FormatNumber and ParseNumber share
 * the separators held in the object, while the "/" and ":" of dates and times are fixed in the
 * code.
 */
#include "platform/erp/Locale.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace platform::erp {

namespace {

// Appends the digits, a separator before every group of three from the right.
void AppendGrouped(std::string& out, std::string_view digits, char separator) {
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // The separator goes where a multiple of three digits is left: 1234567 gets one before the
        // 2 and one before the 5. Testing i > 0 keeps 123 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
}

// Writes `value` as `width` digits, zero-padded, ending just before `end`.
void PutDigits(char* end, int value, int width) {
    for (int i = 0; i < width; ++i) {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole part without its separators: plain digits, or groups of three after a first group
// of one to three digits; nothing when a separator is out of place.
std::optional<std::string> UngroupedWhole(std::string_view whole, char separator) {
    // An empty whole part passes as plain digits and returns an empty string, which lets
    // ParseNumber accept ".5".
    if (whole.find(separator) == std::string_view::npos) {
        if (!AllDigits(whole)) return std::nullopt;
        return std::string(whole);
    }
    std::string digits;
    size_t start = 0;
    for (bool first = true;; first = false) {
        const size_t end = std::min(whole.find(separator, start), whole.size());
        const std::string_view group = whole.substr(start, end - start);
        // A separator at the end leaves an empty last group, which is refused like any other group
        // of the wrong size.
        const bool sized = first ? !group.empty() && group.size() <= 3 : group.size() == 3;
        if (!sized || !AllDigits(group)) return std::nullopt;
        digits += group;
        if (end == whole.size()) return digits;
        start = end + 1;
    }
}

}  // namespace

const Locale& Locale::Default() {
    static const Locale locale;
    return locale;
}

std::string Locale::FormatDate(Date date) const {
    if (!IsValidDate(date)) return {};
    // The buffer has no terminating zero, hence the explicit length at the return. Each PutDigits
    // call fills backwards from the offset just past its part.
    char text[10] = {0, 0, '/', 0, 0, '/'};
    PutDigits(text + 2, DateMonth(date), 2);
    PutDigits(text + 5, DateDay(date), 2);
    PutDigits(text + 10, DateYear(date), 4);
    return std::string(text, sizeof text);
}

std::string Locale::FormatTime(Time time) const {
    if (!IsValidTime(time)) return {};
    char text[16];
    // The time is a number in the form HHMMSS: 93005 splits into 9, 30 and 5 and gives "09:30:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time / 10000, time / 100 % 100, time % 100);
    return text;
}

std::string Locale::FormatNumber(const Decimal& value, int decimals, bool grouping) const {
    decimals = std::clamp(decimals, 0, Decimal::kMaxDecimals);
    const std::string text = value.Round(decimals).ToString(decimals);
    const std::string_view digits = std::string_view(text).substr(text.starts_with('-') ? 1 : 0);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    // Looks at the rounded digits, so -0.004 at 2 decimals gives "0.00" without a minus sign.
    const bool zero =
        std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
    std::string out;
    out.reserve(text.size() + whole.size() / 3 + 1);
    if (digits.size() < text.size() && !zero) out += '-';
    if (grouping) {
        AppendGrouped(out, whole, groupSeparator_);
    } else {
        out += whole;
    }
    // True only when digits follow the point; with no decimals, digits and whole have the same
    // length.
    if (whole.size() + 1 < digits.size()) {
        out += decimalPoint_;
        out += digits.substr(whole.size() + 1);
    }
    return out;
}

std::optional<TypedNumber> Locale::ParseNumber(std::string_view text) const {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const size_t point = text.find(decimalPoint_);
    // Everything after the first point counts as fraction, so a second point or a group separator
    // there fails the digit test.
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const std::optional<std::string> whole = UngroupedWhole(text.substr(0, point), groupSeparator_);
    // The length test refuses a lone "-" or ".", where both parts are empty and would otherwise
    // pass as digits.
    if (!whole || !AllDigits(fraction) || whole->size() + fraction.size() == 0) return std::nullopt;
    // Rebuilt with "." and no separators for Decimal::Parse: "-1,234.50" becomes "-1234.50", and
    // "-.5" becomes "-0.5".
    std::string plain = negative ? "-" : "";
    plain += whole->empty() ? "0" : *whole;
    if (!fraction.empty()) plain += "." + std::string(fraction);
    const std::optional<Decimal> value = Decimal::Parse(plain);
    if (!value) return std::nullopt;
    // Counts the decimals as typed, trailing zeros included: "1.50" reports 2.
    return TypedNumber{*value, static_cast<int>(fraction.size())};
}

std::optional<Date> Locale::ParseDate(const std::string& text) const {
    if (text.find_first_not_of(' ') == std::string::npos) return kBlankDate;
    int month = 0, day = 0, year = 0;
    char tail = 0;
    // The extra %c catches anything after the year: a fourth conversion makes the count 4 and the
    // text is refused. Leading zeros are not needed, so "1/5/2024" is read.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &month, &day, &year, &tail) != 3)
        return std::nullopt;
    Date date = MakeDate(year, month, day);
    if (date == kBlankDate) return std::nullopt;
    return date;
}

}  // namespace platform::erp
