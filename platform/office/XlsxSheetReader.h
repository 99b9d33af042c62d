#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/office/WorkbookLimits.h"
#include "platform/office/Worksheet.h"

namespace platform::office {

// What every sheet of one .xlsx package shares.
struct XlsxWorkbookParts {
    std::string path;  // the workbook file, for error texts
    std::vector<std::string> sharedStrings;
    std::vector<bool> dateStyles;         // by cell format index
    std::vector<CellFormat> cellFormats;  // by cell format index
    bool date1904 = false;
    WorkbookLimits limits;
};

// Reads the cells of one worksheet part into a Worksheet: rows and cells with or without
// references (a missing one follows the previous), shared, inline and formula strings,
// numbers, dates by cell format, booleans. Cells without a value and error cells are left
// out. Throws WorkbookError (damaged) for a bad reference or string index, (too large) once
// the workbook's cells pass the limit.
class XlsxSheetReader {
  public:
    XlsxSheetReader(const XlsxWorkbookParts& parts, std::size_t* cellCount)
        : parts_(parts), cellCount_(cellCount) {}

    void Read(pugi::xml_node worksheetRoot, Worksheet& sheet) const;

    // "B12" as (12, 2); nullopt when not a reference inside the sheet's limits.
    struct Position {
        int row = 0;
        int column = 0;
    };
    static std::optional<Position> ParseReference(std::string_view reference);

  private:
    void ReadRow(pugi::xml_node row, int rowNumber, Worksheet& sheet) const;
    CellValue ValueOf(pugi::xml_node cell, const std::string& reference) const;
    const CellFormat* FormatOf(pugi::xml_node cell) const;
    CellValue NumberValue(const char* text, int style, const std::string& reference) const;
    [[noreturn]] void Damaged(const std::string& detail) const;

    const XlsxWorkbookParts& parts_;
    std::size_t* cellCount_;
};

}  // namespace platform::office
