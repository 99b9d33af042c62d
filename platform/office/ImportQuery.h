#pragma once

#include <string>
#include <string_view>

namespace platform::office {

// The one request the workbook import provider answers: "SELECT * FROM [table]", keywords
// in any letter case, blanks between and around them, an optional ";" at the end; the
// table name in brackets, or without them when it holds no blank. The table name is taken
// as data: it is looked up among the workbook's tables and never pasted into anything.
class ImportQuery {
  public:
    // Throws WorkbookError (request refused) naming what is wrong: not such a request, or
    // a table name holding "]" (which no sheet name may hold).
    static ImportQuery Parse(std::string_view text, const std::string& workbookPath);

    const std::string& TableName() const { return tableName_; }

  private:
    std::string tableName_;
};

}  // namespace platform::office
