#pragma once

#include <string>

#include "platform/office/Workbook.h"
#include "platform/office/WorkbookLimits.h"

namespace platform::office {

// Reads an .xlsx workbook (Office Open XML spreadsheet package) into a Workbook: every
// worksheet in tab order with its cell values; chart sheets are left out. Finds its parts
// through the package relationships, reads shared and inline strings, tells dates from
// numbers by the cells' number formats and honours the 1904 date system.
class XlsxReader {
  public:
    explicit XlsxReader(WorkbookLimits limits = {}) : limits_(limits) {}

    // Throws WorkbookError: file not found; not a workbook; encrypted (a password-protected
    // package); damaged (a broken zip, a missing part, bad XML or cell data); too large
    // (past the limits). Nothing is returned half read.
    Workbook Read(const std::string& path) const;

  private:
    WorkbookLimits limits_;
};

}  // namespace platform::office
