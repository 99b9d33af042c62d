#pragma once

#include <string>

#include "platform/office/Workbook.h"
#include "platform/office/WorkbookLimits.h"

namespace platform::office {

// Reads an .xls workbook (the binary BIFF8 format of Excel 97 to 2003) into a Workbook with
// our own reader of its records: every worksheet in tab order with its cell values; dates as
// dates.
class XlsReader {
  public:
    explicit XlsReader(WorkbookLimits limits = {}) : limits_(limits) {}

    // Throws WorkbookError: file not found; not a workbook; encrypted (a password-protected
    // .xls, or a password-protected .xlsx under an .xls name); damaged; too large; not a
    // workbook also for an Excel 5.0/95 file.
    Workbook Read(const std::string& path) const;

  private:
    WorkbookLimits limits_;
};

}  // namespace platform::office
