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

}  // namespace ACCPACUIGlobals
}  // namespace qz
