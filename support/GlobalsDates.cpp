/*
 * Converts between dates and yyyymmdd texts. ParseYYYYMMDD reads the three parts as numbers and
 * lets months and days outside their range carry over, giving an empty value instead of an error
 * for unusable text. The two writing routines differ in zero fill and in how they treat empty or
 * blank input.
 */
#include "support/GlobalsDates.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/base/DateTime.h"

namespace qz::Globals {
namespace {

// A whole number, blanks around it allowed, an optional sign.
std::optional<int> PartNumber(std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so the plus is removed first.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end check refuses parts with anything left over, such as "1a", which from_chars alone
    // would read as 1.
    if (part.empty() || error != std::errc() || end != part.data() + part.size())
        return std::nullopt;
    return value;
}

}  // namespace

platform::Variant ParseYYYYMMDD(std::string_view text) {
    if (text.size() < 8) return {};
    auto year = PartNumber(text.substr(0, 4));
    auto month = PartNumber(text.substr(4, 2));
    auto day = PartNumber(text.substr(6, 2));
    if (!year || !month || !day) return {};
    // Counts months from year 0 so that the month carries into the year: 2023 with month 13 gives
    // 24288, which is year 2024, month 1. Month 0 gives 24275, which is December 2022.
    int monthIndex = *year * 12 + (*month - 1);
    // Integer division rounds toward zero, so a negative index is shifted by 11 to round down and
    // keep m within 1 to 12.
    int y = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    int m = monthIndex - y * 12 + 1;
    platform::Date first = platform::MakeDate(y, m, 1);
    if (first == platform::kBlankDate) return {};
    // Days are added to the first of the month: "20230230" is 1 February plus 29 days, 2 March
    // 2023.
    std::int64_t serial = platform::DateToSerial(first) + (*day - 1);
    platform::Date date = platform::SerialToDate(serial);
    // The day carry can leave the valid years after the first check has passed, as with
    // "99991232".
    if (!platform::IsValidDate(date)) return {};
    return platform::Variant::FromDate(date);
}

std::string DateToYYYYMMDD(const platform::Variant& value) {
    if (value.IsEmpty()) return "0";
    platform::Date date = value.ToDate();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", platform::DateYear(date),
                  platform::DateMonth(date), platform::DateDay(date));
    return buf;
}

std::string DateToYYYYMMDDNumber(platform::Date date) {
    // Year 987, 5 March gives "9870305", where DateToYYYYMMDD gives "09870305".
    return std::to_string(platform::DateYear(date) * 10000 + platform::DateMonth(date) * 100 +
                          platform::DateDay(date));
}

}  // namespace qz::Globals
