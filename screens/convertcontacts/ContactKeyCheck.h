#pragma once

#include <array>
#include <string>

#include "screens/convertcontacts/ContactKeySettings.h"

namespace qz {

// What the key settings are checked against, and the messages ("%s" placeholders as noted).
struct ContactKeyCheckTexts {
    std::string keyDescription;  // the CRM contact id's description
    int keySize = 0;             // the CRM contact id's size
    // The entry texts of the source lists, by KeySource.
    std::array<std::string, 4> sourceTexts;
    // The size of each segment's source (KeySourceSize).
    std::array<int, ContactKeySettings::kSegments> sourceSizes{};
    std::string totalCaption;   // caption of the total length
    std::string fillerCaption;  // caption of the filler list
    // Field or total, the smallest and the largest length allowed.
    std::string lengthOutOfRange;
    // Key description, the source's text, key description.
    std::string sourceTwice;
    // Key description.
    std::string noSource;
    // The filler caption.
    std::string fillerMissing;
};

// The first fault of the key settings as its message; empty when they can build keys. A
// length must be at least 1, as the message says.
std::string CheckContactKeySettings(const ContactKeySettings& settings,
                                    const ContactKeyCheckTexts& texts);

}  // namespace qz
