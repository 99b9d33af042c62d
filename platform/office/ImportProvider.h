#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/office/Workbook.h"
#include "platform/office/WorkbookLimits.h"
#include "platform/office/WorkbookTable.h"

namespace platform::office {

// The workbook import provider: reads an .xlsx or .xls workbook whole and answers what a
// database provider for workbooks answers with a header row: the list of its tables (each
// worksheet as its name followed by "$", in tab order), the column names of a table, and
// the request "SELECT * FROM [Sheet1$]" (ImportQuery). A table name is looked up without
// letter case, with or without its "$" and with or without single quotes around it.
// Every failure is a WorkbookError carrying the provider's text.
class ImportProvider {
  public:
    // Reads the workbook at path. The extension (xlsx or xls, any letter case) must name a
    // workbook; the file's content then picks the reader, so an .xls saved under an .xlsx
    // name still reads. Throws WorkbookError; nothing is kept from a failed read.
    static ImportProvider Open(const std::string& path, const WorkbookLimits& limits = {});

    const std::string& Path() const { return path_; }
    const Workbook& GetWorkbook() const { return workbook_; }

    std::vector<std::string> TableNames() const;
    // The first table: the first worksheet in tab order.
    WorkbookTable FirstTable() const;
    std::vector<std::string> Columns(std::string_view tableName) const;
    WorkbookTable Query(std::string_view request) const;

  private:
    ImportProvider(std::string path, Workbook workbook, const WorkbookLimits& limits);
    const Worksheet& SheetOfTable(std::string_view tableName) const;
    WorkbookTable Table(const Worksheet& sheet) const;

    std::string path_;
    Workbook workbook_;
    WorkbookLimits limits_;
};

}  // namespace platform::office
