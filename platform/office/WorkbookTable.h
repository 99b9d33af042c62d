#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/office/Worksheet.h"

namespace platform::office {

// One sheet read as a database provider reads it with a header row: the first row of the
// sheet's used range gives the column names, every later row of the range is a record of
// Variants, one per column (Null for an empty cell). A header cell that is empty names its
// column "F" and the column's number in the range ("F3"); a name already taken gets the
// lowest number that makes it unique ("Qty", "Qty1").
class WorkbookTable {
  public:
    WorkbookTable() = default;
    // Throws WorkbookError (too large) when the used range spans more than maxCells cells.
    static WorkbookTable FromSheet(const Worksheet& sheet, const std::string& tableName,
                                   const std::string& workbookPath, std::size_t maxCells);

    // The column names FromSheet gives the sheet, without reading its records.
    static std::vector<std::string> ColumnNamesOf(const Worksheet& sheet);

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& ColumnNames() const { return columns_; }
    // The column of that name, letter case ignored.
    std::optional<std::size_t> ColumnIndex(std::string_view name) const;

    std::size_t RowCount() const { return rows_.size(); }
    // The record at index (from 0); PlatformError 9 past the last one.
    const std::vector<Variant>& Row(std::size_t index) const;

  private:
    static std::vector<std::string> HeaderNames(const Worksheet& sheet, int row, int firstColumn,
                                                int lastColumn);

    std::string name_;
    std::vector<std::string> columns_;
    std::vector<std::vector<Variant>> rows_;
};

}  // namespace platform::office
