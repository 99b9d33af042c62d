/*
 * Saves, restores and logs a check box, with state 1 alone counting as ticked; any other state is
 * saved as "0" and logged with the No text.
 */
#include "range/CheckBoxOptions.h"

#include "frame/AccpacConnection.h"
#include "platform/ui/CheckBox.h"
#include "range/RangeModule.h"

namespace qz {

namespace {

constexpr int kTicked = 1;
constexpr long kTextYes = 20006;
constexpr long kTextNo = 20002;

bool Ticked(const platform::ui::CheckBox& box) { return box.State() == kTicked; }

}  // namespace

void SaveCheckBoxOption(AccpacConnection& connection, const platform::ui::CheckBox& box,
                        const std::string& keyword) {
    connection.SetProperty(keyword, Ticked(box) ? "1" : "0");
}

void LoadCheckBoxOption(AccpacConnection& connection, platform::ui::CheckBox& box,
                        const std::string& keyword) {
    // The empty default differs from "0", so a box never saved comes up ticked, as does one saved
    // with other text.
    box.SetState(connection.GetProperty(keyword, "") == "0" ? 0 : kTicked);
}

void LogCheckBoxOption(RangeModule& range, std::int16_t level, const platform::ui::CheckBox& box) {
    range.LogAppend(level,
                    box.Caption() + " [" + range.ResApp(Ticked(box) ? kTextYes : kTextNo) + "]");
}

}  // namespace qz
