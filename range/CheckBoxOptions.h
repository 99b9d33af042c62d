#pragma once

#include <cstdint>
#include <string>

namespace platform::ui {
class CheckBox;
}

namespace qz {

class AccpacConnection;
class RangeModule;

// A check box kept per user as a saved property: "1" ticked, "0" unticked. Shared by the range
// screens whose options are plain check boxes.

// Saves the box's state under the keyword.
void SaveCheckBoxOption(AccpacConnection& connection, const platform::ui::CheckBox& box,
                        const std::string& keyword);
// Ticks the box unless the saved text is exactly "0"; nothing saved ticks it.
void LoadCheckBoxOption(AccpacConnection& connection, platform::ui::CheckBox& box,
                        const std::string& keyword);
// Writes "<caption> [<Yes or No>]" to the run log at the level (application texts 20006, 20002).
void LogCheckBoxOption(RangeModule& range, std::int16_t level, const platform::ui::CheckBox& box);

}  // namespace qz
