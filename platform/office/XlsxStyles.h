#pragma once

#include <pugixml.hpp>
#include <vector>

#include "platform/office/Worksheet.h"

namespace platform::office {

// For each cell format of a styles part (<cellXfs>, in order, as a cell's "s" counts them),
// whether its number format shows a date or time.
std::vector<bool> DateCellFormats(pugi::xml_node stylesRoot);

// For each cell format of a styles part, its number format code (the built-in codes
// written out, "" for General) and its horizontal alignment.
std::vector<CellFormat> CellFormats(pugi::xml_node stylesRoot);

}  // namespace platform::office
