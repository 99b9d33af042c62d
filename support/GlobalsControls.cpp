/*
 * Reads field edit controls as filter texts and switches whole sets of controls to read-only. The
 * date and time routines first ask ControlValueText whether there is a value at all, then convert
 * the control's value itself rather than its text. MakeControlsReadOnly walks the controls, leaves
 * out the spared ones and lets MakeReadOnly pick the treatment by the control's runtime type.
 * Failures in the read-only walk and in the finder routine are swallowed, so callers get no sign
 * of them.
 */
#include "support/GlobalsControls.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "platform/base/DateTime.h"
#include "platform/sdk/ACCPACControls.h"
#include "platform/ui/AccpacField.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "support/GlobalsDates.h"
#include "support/GlobalsFormat.h"

namespace qz::Globals {
namespace {

// Removes every occurrence and keeps the order of the rest: 3, 5, 3, 7 without 3 becomes 5, 7.
// Numbers that are not in the list are ignored.
void RemoveNumbers(std::vector<int>& list, const std::vector<int>& numbers) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&numbers](int n) {
                                  return std::find(numbers.begin(), numbers.end(), n) !=
                                         numbers.end();
                              }),
               list.end());
}

// The text box of the template that stays as it is on a read-only form.
constexpr const char* kTemplateTextBoxTag = "ZswWknfVU448345rSXCHGUQV";

// Names match in any case but must match in full; an empty list spares nothing.
bool IsSpared(const platform::ui::Control& control, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [&control](const std::string& name) {
        return strcasecmp(name.c_str(), control.Name().c_str()) == 0;
    });
}

// Text boxes are settled first because only they depend on the tag, which is compared exactly,
// case included. A kind not named here gives false and is left untouched by MakeReadOnly.
bool DisabledThroughWrapper(const platform::ui::Control& control) {
    using namespace platform::ui;
    if (dynamic_cast<const TextBox*>(&control)) return control.Tag() != kTemplateTextBoxTag;
    return dynamic_cast<const CommandButton*>(&control) ||
           dynamic_cast<const CheckBox*>(&control) || dynamic_cast<const OptionButton*>(&control);
}

void MakeGridReadOnly(platform::ui::AccpacGrid& grid) {
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        grid.SetEditable(column, false);
        grid.SetColumnFinder(column, false);
    }
    grid.SetAllowToInsert(false);
    grid.SetAllowToDelete(false);
}

void MakeReadOnly(platform::ui::Control& control, platform::sdk::ACCPACControls& wrapped) {
    using namespace platform::ui;
    if (auto* edit = dynamic_cast<AccpacFieldEditControl*>(&control)) {
        edit->SetReadOnly(true);
        edit->SetNewButton(false);
    } else if (auto* grid = dynamic_cast<AccpacGrid*>(&control)) {
        MakeGridReadOnly(*grid);
    } else if (DisabledThroughWrapper(control)) {
        // The wrapper is found by the control's Key, not by the Name that the sparing list uses.
        wrapped.Item(control.Key())->SetUIEnabledFlag(false);
    }
}

}  // namespace

std::string ControlValueText(const platform::ui::AccpacFieldEditControl& control,
                             bool blankSwitch) {
    platform::Variant value = control.Value();
    if (value.IsEmpty()) return {};
    std::string text = DefaultText(value);
    // Without a bound field there is no blank value to compare with, so the switch has no effect
    // then.
    if (!blankSwitch || !control.Field()) return text;
    // Both sides go through DefaultText so that they are compared in the same form. If value and
    // blank both come out as "0", the answer is "" with the switch on and "0" with it off.
    std::string blank = DefaultText(control.Field()->Def().Blank());
    return strcasecmp(text.c_str(), blank.c_str()) == 0 ? std::string() : text;
}

std::string DateControlValueText(const platform::ui::AccpacFieldEditControl& control,
                                 bool blankSwitch) {
    return ControlValueText(control, blankSwitch);
}

std::string DateControlToYYYYMMDD(const platform::ui::AccpacFieldEditControl& control,
                                  bool blankSwitch) {
    // The empty case is settled here because DateToYYYYMMDD would answer "0" for an empty value,
    // not eight zeros.
    if (DateControlValueText(control, blankSwitch).empty()) return "00000000";
    return DateToYYYYMMDD(platform::Variant::FromDate(control.Value().ToDate()));
}

std::string TimeControlToHHMMSS(const platform::ui::AccpacFieldEditControl& control,
                                bool blankSwitch) {
    if (ControlValueText(control, blankSwitch).empty()) return "000000";
    platform::Time time = control.Value().ToTime();
    char buf[16];
    // The time is a number in hhmmss form, so the zero fill restores a lost leading digit: 93005
    // becomes "093005".
    std::snprintf(buf, sizeof buf, "%06d", time);
    return buf;
}

void RemoveFinderFields(platform::ui::AccpacFieldEditControl& control,
                        const std::vector<int>& fieldNumbers) {
    // With nothing to remove, the control's finder is not even asked for.
    if (fieldNumbers.empty()) return;
    try {
        RemoveNumbers(control.Finder().DisplayFieldIDs, fieldNumbers);
        RemoveNumbers(control.Finder().SearchFieldIDs, fieldNumbers);
    } catch (...) {
        // The finder keeps what it had.
    }
}

void MakeControlsReadOnly(const std::vector<platform::ui::Control*>& controls,
                          platform::sdk::ACCPACControls& wrapped,
                          const std::vector<std::string>& namesToSpare) {
    for (platform::ui::Control* control : controls) {
        // The try sits inside the loop so that a failure costs only the control at hand. That
        // control may be left half switched, for example read-only but still with its new button.
        // Null pointers in the list are skipped.
        try {
            if (control && !IsSpared(*control, namesToSpare)) MakeReadOnly(*control, wrapped);
        } catch (...) {
            // The walk goes on with the next control.
        }
    }
}

std::string IndexedControlName(const platform::ui::Control& element, int index) {
    // A control named "txtCode" with index 3 gives "txtCode(3)".
    return FormatStringEscaped("%s(%s)", element.Name(), index);
}

}  // namespace qz::Globals
