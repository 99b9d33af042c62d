#pragma once

#include <optional>
#include <string>

namespace qz {

class AccpacConnection;

// The months prior kept per user: how many months before the session date a date row's range
// starts. Delivered with the reader of saved whole numbers it uses.
namespace ACCPACUIGlobals {

inline constexpr const char* kMonthsPriorKeyword = "MNP";
inline constexpr int kDefaultMonthsPrior = 6;

// A saved whole number; none when the text is not one.
std::optional<int> SavedWholeNumber(const std::string& text);

// The saved months prior; the default when missing, empty, not a whole number or unreadable.
int GetMonthsPrior(AccpacConnection& connection);
// The same under a screen's own keyword (a range screen's: the grid's name, a point and "MNP").
int GetMonthsPrior(AccpacConnection& connection, const std::string& keyword);
void SetMonthsPrior(AccpacConnection& connection, const std::string& keyword, int months);
// A months prior a user may save: none before 0, which would put the date range's end after
// the session date.
inline bool ValidMonthsPrior(int months) { return months >= 0; }

}  // namespace ACCPACUIGlobals
}  // namespace qz
