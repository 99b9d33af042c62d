#include "support/GlobalsControls.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "platform/base/DateTime.h"
#include "platform/ui/AccpacField.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/Control.h"
#include "support/GlobalsDates.h"
#include "support/GlobalsFormat.h"

namespace qz::Globals {
namespace {

void RemoveNumbers(std::vector<int>& list, const std::vector<int>& numbers) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&numbers](int n) {
                                  return std::find(numbers.begin(), numbers.end(), n) !=
                                         numbers.end();
                              }),
               list.end());
}

}  // namespace

std::string ControlValueText(const platform::ui::AccpacFieldEditControl& control,
                             bool blankSwitch) {
    platform::Variant value = control.Value();
    if (value.IsEmpty()) return {};
    std::string text = DefaultText(value);
    if (!blankSwitch || !control.Field()) return text;
    std::string blank = DefaultText(control.Field()->Def().Blank());
    return strcasecmp(text.c_str(), blank.c_str()) == 0 ? std::string() : text;
}

std::string DateControlValueText(const platform::ui::AccpacFieldEditControl& control,
                                 bool blankSwitch) {
    return ControlValueText(control, blankSwitch);
}

std::string DateControlToYYYYMMDD(const platform::ui::AccpacFieldEditControl& control,
                                  bool blankSwitch) {
    if (DateControlValueText(control, blankSwitch).empty()) return "00000000";
    return DateToYYYYMMDD(platform::Variant::FromDate(control.Value().ToDate()));
}

std::string TimeControlToHHMMSS(const platform::ui::AccpacFieldEditControl& control,
                                bool blankSwitch) {
    if (ControlValueText(control, blankSwitch).empty()) return "000000";
    platform::Time time = control.Value().ToTime();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", time);
    return buf;
}

void RemoveFinderFields(platform::ui::AccpacFieldEditControl& control,
                        const std::vector<int>& fieldNumbers) {
    if (fieldNumbers.empty()) return;
    try {
        RemoveNumbers(control.Finder().DisplayFieldIDs, fieldNumbers);
        RemoveNumbers(control.Finder().SearchFieldIDs, fieldNumbers);
    } catch (...) {
        // The finder keeps what it had.
    }
}

std::string IndexedControlName(const platform::ui::Control& element, int index) {
    return FormatStringEscaped("%s(%s)", element.Name(), index);
}

}  // namespace qz::Globals
