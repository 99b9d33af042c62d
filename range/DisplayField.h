#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Variant.h"
#include "range/FieldRef.h"

namespace qz {

// One column of the results grid: its name, title, look and the field that holds its value.
struct DisplayField {
    std::string Name;
    std::string Description;
    std::int32_t Alignment = 0;
    std::int16_t width = 100;
    bool editable = false;
    FieldRef dsField;
    platform::Variant DefaultValue;
    std::int16_t NumberDecimalsAfter = 0;
    bool SaveToSpreadSheet = true;
    bool Visible = true;
    // The cell shows its text without the blanks that pad it (a masked item number).
    bool Unpadded = false;
};

}  // namespace qz
