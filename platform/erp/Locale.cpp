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

}  // namespace

const Locale& Locale::Default() {
    static const Locale locale;
    return locale;
}

std::string Locale::FormatDate(Date date) const {
    if (!IsValidDate(date)) return {};
    char text[10] = {0, 0, '/', 0, 0, '/'};
    PutDigits(text + 2, DateMonth(date), 2);
    PutDigits(text + 5, DateDay(date), 2);
    PutDigits(text + 10, DateYear(date), 4);
    return std::string(text, sizeof text);
}

std::string Locale::FormatTime(Time time) const {
    if (!IsValidTime(time)) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time / 10000, time / 100 % 100, time % 100);
    return text;
}

std::string Locale::FormatNumber(const Decimal& value, int decimals, bool grouping) const {
    decimals = std::clamp(decimals, 0, Decimal::kMaxDecimals);
    const std::string text = value.Round(decimals).ToString(decimals);
    const std::string_view digits = std::string_view(text).substr(text.starts_with('-') ? 1 : 0);
    const std::string_view whole = digits.substr(0, digits.find('.'));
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
    if (whole.size() + 1 < digits.size()) {
        out += decimalPoint_;
        out += digits.substr(whole.size() + 1);
    }
    return out;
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
