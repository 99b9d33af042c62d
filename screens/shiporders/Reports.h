#pragma once

#include <string>

namespace platform::ui {
class CheckBox;
}

namespace qz {

class AccpacConnection;

// Packed settings saved per user: one key's value out of the key=value text of a keyword.
namespace Reports {

// The key's value in the saved text of the keyword; the default when missing or empty.
std::string GetSettingString(AccpacConnection& connection, const std::string& keyword,
                             const std::string& key, const std::string& sDefault);
// The same lookup; true when the value differs from "0".
bool GetSettingFlag(AccpacConnection& connection, const std::string& keyword,
                    const std::string& key, const std::string& sDefault);
// "1" when the box is ticked, else "0".
std::string CheckBoxValueText(const platform::ui::CheckBox& box);

}  // namespace Reports
}  // namespace qz
