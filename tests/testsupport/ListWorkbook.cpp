/*
 * Builds a one-column sheet in memory and saves it as an xlsx file for tests that read lists.
 */
#include "testsupport/ListWorkbook.h"

#include "platform/office/Workbook.h"
#include "platform/office/XlsxWriter.h"

namespace testsupport {

std::string WriteListWorkbook(const std::string& path, const std::string& sheetName,
                              const std::string& header, const std::vector<std::string>& cells) {
    platform::office::Workbook workbook;
    auto& sheet = workbook.AddSheet(sheetName);
    sheet.SetValue(1, 1, platform::office::CellValue::FromText(header));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // An empty text sets no cell but still uses up its row: "A", "", "B" fill rows 2 and 4,
        // below the header in row 1.
        if (!cells[i].empty())
            sheet.SetValue(static_cast<int>(i + 2), 1,
                           platform::office::CellValue::FromText(cells[i]));
    }
    platform::office::XlsxWriter().Write(workbook, path);
    return path;
}

}  // namespace testsupport
