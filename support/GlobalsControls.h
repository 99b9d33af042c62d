#pragma once

#include <string>
#include <vector>

namespace platform::ui {
class AccpacFieldEditControl;
class Control;
}  // namespace platform::ui
namespace platform::sdk {
class ACCPACControls;
}

// Values of field edit controls as the texts filters use, and small control routines of the
// Globals module.
namespace qz::Globals {

// "" when the control's value is empty; with blankSwitch on, "" also when the value's text
// equals the blank value of the bound field (any case); otherwise the value's text.
std::string ControlValueText(const platform::ui::AccpacFieldEditControl& control,
                             bool blankSwitch = false);
std::string DateControlValueText(const platform::ui::AccpacFieldEditControl& control,
                                 bool blankSwitch = false);
// yyyymmdd, "00000000" when DateControlValueText is empty.
std::string DateControlToYYYYMMDD(const platform::ui::AccpacFieldEditControl& control,
                                  bool blankSwitch = false);
// hhmmss (24-hour), "000000" when ControlValueText is empty.
std::string TimeControlToHHMMSS(const platform::ui::AccpacFieldEditControl& control,
                                bool blankSwitch = false);

// Removes the field numbers from the control's finder display and search lists, keeping the
// order of the others. Failures end the routine silently.
void RemoveFinderFields(platform::ui::AccpacFieldEditControl& control,
                        const std::vector<int>& fieldNumbers);
// Switches the controls to read-only, sparing those whose Name is in namesToSpare: field edit
// controls become read-only without their new button; command buttons, check boxes, option
// buttons and text boxes (but the one with the template's tag) are disabled through their
// wrapper's UI flag; grids lose editing and finders in every column and row insert/delete.
// Other kinds are left alone and every failure is skipped.
void MakeControlsReadOnly(const std::vector<platform::ui::Control*>& controls,
                          platform::sdk::ACCPACControls& wrapped,
                          const std::vector<std::string>& namesToSpare = {});
// The element's Name, "(", index, ")".
std::string IndexedControlName(const platform::ui::Control& element, int index);

}  // namespace qz::Globals
