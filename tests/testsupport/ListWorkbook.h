#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Writes a workbook of one sheet to `path`: the header in the first cell, then one cell a row
// ("" leaves the row blank). Answers the path.
std::string WriteListWorkbook(const std::string& path, const std::string& sheetName,
                              const std::string& header, const std::vector<std::string>& cells);

}  // namespace testsupport
