/*
 * Opens a workbook once and answers table requests from the copy in memory. Open checks the path
 * and extension and hands the file to ReadWorkbookFile; the later calls work on workbook_ and do
 * not read the file again. Columns and Query both resolve their table name through SheetOfTable,
 * and FirstTable and Query both build their result in Table, which applies the cell limit.
 */
#include "platform/office/ImportProvider.h"

#include "platform/office/FileSignature.h"
#include "platform/office/ImportQuery.h"
#include "platform/office/WorkbookError.h"
#include "platform/office/WorkbookFile.h"
#include "platform/os/TextCase.h"

namespace platform::office {
namespace {

std::string Extension(const std::string& path) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder, so "data.v1/book" has no extension, while
    // "data.v1/book.xls" gives "XLS".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return os::AsciiUpper(path.substr(dot + 1));
}

}  // namespace

ImportProvider::ImportProvider(std::string path, Workbook workbook, const WorkbookLimits& limits)
    : path_(std::move(path)), workbook_(std::move(workbook)), limits_(limits) {}

ImportProvider ImportProvider::Open(const std::string& path, const WorkbookLimits& limits) {
    // Checked before the extension, so a path with a NUL is reported as kFileNotFound whatever its
    // ending.
    RequireWholePath(path);
    const std::string extension = Extension(path);
    if (extension != "XLSX" && extension != "XLS") {
        throw WorkbookError::ForFile(WorkbookProblem::kNotAWorkbook, path,
                                     "only .xlsx and .xls workbooks are read");
    }
    return ImportProvider(path, ReadWorkbookFile(path, limits), limits);
}

std::vector<std::string> ImportProvider::TableNames() const {
    std::vector<std::string> names;
    for (const auto& sheet : workbook_.SheetNames()) names.push_back(sheet + "$");
    return names;
}

const Worksheet& ImportProvider::SheetOfTable(std::string_view tableName) const {
    std::string_view name = tableName;
    // The quotes enclose the "$", so they go first: "'Sheet1$'" becomes "Sheet1$" and then
    // "Sheet1". The size test keeps a lone quote from counting as both ends.
    if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
        name = name.substr(1, name.size() - 2);
    if (!name.empty() && name.back() == '$') name.remove_suffix(1);
    const Worksheet* sheet = workbook_.FindSheet(name);
    if (sheet == nullptr) {
        throw WorkbookError::ForFile(WorkbookProblem::kTableNotFound, path_,
                                     std::string(tableName));
    }
    return *sheet;
}

WorkbookTable ImportProvider::Table(const Worksheet& sheet) const {
    return WorkbookTable::FromSheet(sheet, sheet.Name() + "$", path_, limits_.maxCells);
}

WorkbookTable ImportProvider::FirstTable() const { return Table(workbook_.SheetAt(0)); }

std::vector<std::string> ImportProvider::Columns(std::string_view tableName) const {
    return WorkbookTable::ColumnNamesOf(SheetOfTable(tableName));
}

WorkbookTable ImportProvider::Query(std::string_view request) const {
    // TableName() refers into the temporary ImportQuery, which lives until the end of this full
    // expression, long enough for the lookup.
    return Table(SheetOfTable(ImportQuery::Parse(request, path_).TableName()));
}

}  // namespace platform::office
