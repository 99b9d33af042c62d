#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screens/convertcontacts/ContactKeySettings.h"

namespace qz {

// The key settings as saved per user: keyword (the control's name, with the element number in
// parentheses for an element) and value.
using KeySettingsProperties = std::vector<std::pair<std::string, std::string>>;

KeySettingsProperties SaveKeySettings(const ContactKeySettings& settings);

// The settings from the saved values (`saved` answers "" for a keyword never saved), starting
// from the defaults: a chosen source takes its full size (`sourceSize`) as its length unless a
// length was saved; a position outside its list, or a length that is no whole number, is
// skipped.
ContactKeySettings LoadKeySettings(const std::function<std::string(const std::string&)>& saved,
                                   const std::function<int(KeySource)>& sourceSize);

// What the log shows of the settings.
struct KeySettingsCaptions {
    std::string frameCaption;
    std::array<std::string, 2> modeTexts;  // single value, segmented
    std::string segmentsCaption;
    std::array<std::string, 4> sourceTexts;  // by KeySource
    std::string lengthCaption;
    std::string fillerCaption;
    std::array<std::string, 3> fillerTexts;  // by KeyFiller
};

// The lines of the settings block below its header, each with its level above the block's.
std::vector<std::pair<int, std::string>> KeySettingsLogLines(const ContactKeySettings& settings,
                                                             const KeySettingsCaptions& captions);

}  // namespace qz
