#pragma once

#include <string>
#include <vector>

namespace qz {

class ScreenControl;

// Commands of the range screens that open something outside the screen.
namespace ScreenLinks {

// Opens the customer in the family's own customer screen (QZ6205) when the shared settings
// file switches it on, else in the platform's (AR1300); nothing for an empty number.
void DrillDownCustomer(ScreenControl& screen, const std::string& idcust);

// Opens the screen `uiId` modally over the screen with the key=value parameter text of the
// keys and values.
void LaunchModal(ScreenControl& screen, const std::string& uiId,
                 const std::vector<std::string>& keys, const std::vector<std::string>& values);

}  // namespace ScreenLinks
}  // namespace qz
