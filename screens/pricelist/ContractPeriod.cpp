/*
 * Reads dates as plain whole numbers and compares them; with the year first, numeric order is also
 * date order.
 */
#include "screens/pricelist/ContractPeriod.h"

#include <charconv>

namespace qz::ContractPeriod {

std::optional<std::int64_t> WholeNumber(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(' ');
    std::int64_t value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The number must reach the last non-blank: "2024 01" stops at the inner blank and gives none,
    // as does a value beyond 64 bits.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::int64_t DateNumber(const std::string& yyyymmdd) { return WholeNumber(yyyymmdd).value_or(0); }

bool IsValid(const std::string& start, const std::string& expire, std::int64_t date) {
    const auto s = WholeNumber(start);
    const auto e = WholeNumber(expire);
    if (!s || !e) return false;
    if (*s == 0 && *e == 0) return true;
    if (*s == 0) return *e >= date;
    // With 20240101 to 20240331, the date 20240331 is still covered and 20240401 is not.
    if (*e != 0) return *s <= date && date <= *e;
    return *s <= date;
}

}  // namespace qz::ContractPeriod
