#pragma once

#include <string>

#include "platform/office/Workbook.h"
#include "platform/office/WorkbookLimits.h"

namespace platform::office {

// Reads a workbook file with the reader its content calls for (.xlsx package or .xls
// compound file), whatever its name. Throws WorkbookError as the readers do.
Workbook ReadWorkbookFile(const std::string& path, const WorkbookLimits& limits = {});

}  // namespace platform::office
