/*
 * Keeps a whole number as text in a property of the connection and reads it back, using the
 * default when the text does not parse or the read throws.
 */
#include "range/MonthsPrior.h"

#include <string>

#include "frame/AccpacConnection.h"

namespace qz::ACCPACUIGlobals {

namespace {

// Nine characters, a minus sign included, reach 999999999 at most, so std::stoi cannot overflow a
// 32-bit int.
constexpr size_t kMaxDigits = 9;

}  // namespace

std::optional<int> SavedWholeNumber(const std::string& text) {
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    const size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

int GetMonthsPrior(AccpacConnection& connection) {
    return GetMonthsPrior(connection, kMonthsPriorKeyword);
}

int GetMonthsPrior(AccpacConnection& connection, const std::string& keyword) {
    try {
        return SavedWholeNumber(connection.GetProperty(keyword, "")).value_or(kDefaultMonthsPrior);
    } catch (...) {
        return kDefaultMonthsPrior;
    }
}

void SetMonthsPrior(AccpacConnection& connection, const std::string& keyword, int months) {
    connection.SetProperty(keyword, std::to_string(months));
}

}  // namespace qz::ACCPACUIGlobals
