#include "platform/office/WorkbookTable.h"

#include "platform/base/PlatformError.h"
#include "platform/office/WorkbookError.h"
#include "platform/os/TextCase.h"

namespace platform::office {
namespace {

bool Taken(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& existing : names) {
        if (os::EqualsNoCase(existing, name)) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> WorkbookTable::HeaderNames(const Worksheet& sheet, int row,
                                                    int firstColumn, int lastColumn) {
    std::vector<std::string> names;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        std::string name = sheet.Value(row, column).ToVariant().ToText();
        if (name.empty()) name = "F" + std::to_string(column - firstColumn + 1);
        std::string unique = name;
        for (int suffix = 1; Taken(names, unique); ++suffix) unique = name + std::to_string(suffix);
        names.push_back(unique);
    }
    return names;
}

std::vector<std::string> WorkbookTable::ColumnNamesOf(const Worksheet& sheet) {
    if (sheet.CellCount() == 0) return {};
    return HeaderNames(sheet, sheet.FirstRow(), sheet.FirstColumn(), sheet.LastColumn());
}

WorkbookTable WorkbookTable::FromSheet(const Worksheet& sheet, const std::string& tableName,
                                       const std::string& workbookPath, std::size_t maxCells) {
    WorkbookTable table;
    table.name_ = tableName;
    if (sheet.CellCount() == 0) return table;
    const int firstRow = sheet.FirstRow(), lastRow = sheet.LastRow();
    const int firstColumn = sheet.FirstColumn(), lastColumn = sheet.LastColumn();
    const auto width = static_cast<std::size_t>(lastColumn - firstColumn + 1);
    const auto height = static_cast<std::size_t>(lastRow - firstRow + 1);
    if (width * height > maxCells) {
        throw WorkbookError::ForFile(
            WorkbookProblem::kTooLarge, workbookPath,
            "sheet '" + sheet.Name() + "' spans more than " + std::to_string(maxCells) + " cells");
    }
    table.columns_ = HeaderNames(sheet, firstRow, firstColumn, lastColumn);
    table.rows_.assign(height - 1, std::vector<Variant>(width, Variant::Null()));
    for (const auto& [row, cells] : sheet.Rows()) {
        if (row == firstRow) continue;
        for (const auto& [column, cell] : cells) {
            table.rows_[static_cast<std::size_t>(row - firstRow - 1)]
                       [static_cast<std::size_t>(column - firstColumn)] = cell.value.ToVariant();
        }
    }
    return table;
}

std::optional<std::size_t> WorkbookTable::ColumnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (os::EqualsNoCase(columns_[i], name)) return i;
    }
    return std::nullopt;
}

const std::vector<Variant>& WorkbookTable::Row(std::size_t index) const {
    if (index >= rows_.size()) {
        throw PlatformError(platform::errors::kSubscript, "WorkbookTable",
                            "The table has no record " + std::to_string(index + 1));
    }
    return rows_[index];
}

}  // namespace platform::office
