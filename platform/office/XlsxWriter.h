#pragma once

#include <string>

#include "platform/office/Workbook.h"

namespace platform::office {

// Writes a Workbook as an .xlsx file through libxlsxwriter: sheets in order, each cell's
// value with its number format and alignment. Texts go to the shared strings; dates and
// times are serial numbers of the 1900 date system with their cell's number format, or
// "yyyy-mm-dd" / "hh:mm:ss" when the cell has none, so that they read back as dates.
class XlsxWriter {
  public:
    // Writes the whole workbook to a new file beside path and then puts it in path's place,
    // so that path holds the old file or the complete new one, never a part. Throws
    // WorkbookError (cannot be written) with the reason: no sheet, a sheet name a workbook
    // cannot hold (over 31 characters, one of []:*?/\), a text over 32,767 characters, a
    // file that cannot be created.
    void Write(const Workbook& workbook, const std::string& path) const;
};

}  // namespace platform::office
