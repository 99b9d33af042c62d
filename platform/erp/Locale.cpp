#include "platform/erp/Locale.h"

#include <algorithm>
#include <cstdio>

namespace platform::erp {

namespace {

std::string Group(const std::string& digits, char separator) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace

const Locale& Locale::Default() {
    static const Locale locale;
    return locale;
}

std::string Locale::FormatDate(Date date) const {
    if (!IsValidDate(date)) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", DateMonth(date), DateDay(date),
                  DateYear(date));
    return text;
}

std::string Locale::FormatTime(Time time) const {
    if (!IsValidTime(time)) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time / 10000, time / 100 % 100, time % 100);
    return text;
}

std::string Locale::FormatNumber(const Decimal& value, int decimals, bool grouping) const {
    decimals = std::clamp(decimals, 0, Decimal::kMaxDecimals);
    std::string text = value.Round(decimals).ToString(decimals);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    std::string out = grouping ? Group(whole, groupSeparator_) : whole;
    if (!fraction.empty()) out += decimalPoint_ + fraction;
    const bool zero =
        std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '.'; });
    return negative && !zero ? "-" + out : out;
}

std::optional<Date> Locale::ParseDate(const std::string& text) const {
    if (text.find_first_not_of(' ') == std::string::npos) return kBlankDate;
    int month = 0, day = 0, year = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &month, &day, &year, &tail) != 3)
        return std::nullopt;
    Date date = MakeDate(year, month, day);
    if (date == kBlankDate) return std::nullopt;
    return date;
}

}  // namespace platform::erp
