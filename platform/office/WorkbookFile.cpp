#include "platform/office/WorkbookFile.h"

#include "platform/office/FileSignature.h"
#include "platform/office/XlsReader.h"
#include "platform/office/XlsxReader.h"

namespace platform::office {

Workbook ReadWorkbookFile(const std::string& path, const WorkbookLimits& limits) {
    RequireWholePath(path);
    return SniffFileKind(path) == FileKind::kZip ? XlsxReader(limits).Read(path)
                                                 : XlsReader(limits).Read(path);
}

}  // namespace platform::office
