#pragma once

#include <pugixml.hpp>
#include <vector>

namespace platform::office {

// For each cell format of a styles part (<cellXfs>, in order, as a cell's "s" counts them),
// whether its number format shows a date or time.
std::vector<bool> DateCellFormats(pugi::xml_node stylesRoot);

}  // namespace platform::office
