#pragma once

#include <string>
#include <string_view>

#include "platform/office/Worksheet.h"

namespace platform::office {

// How the spreadsheet application takes a typed text into a cell and shows a cell as text.
class CellEntry {
  public:
    // With the number format "@" the text stays text. Otherwise a number ("-1,234.5",
    // "1.5E-03"), a date ("12/17/2026" as month/day/year, or "2026-12-17"), a time of day
    // ("13:45" or "13:45:10") and TRUE or FALSE (any case) become values; anything else stays
    // text. An empty text empties the cell.
    static CellValue Parse(std::string_view text, std::string_view numberFormat);
    // The text a cell shows: numbers by the formats "#,###", "0", "0.00...", "0.00E+00" and
    // "hh:mm:ss" (others as the shortest number), dates as month/day/year, times as
    // hh:mm:ss, TRUE or FALSE; an empty string for no cell.
    static std::string Shown(const Worksheet& sheet, int row, int column);
};

}  // namespace platform::office
