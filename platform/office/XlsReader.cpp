#include "platform/office/XlsReader.h"

#include <algorithm>
#include <optional>

#include "platform/base/PlatformError.h"
#include "platform/office/BiffFault.h"
#include "platform/office/BiffGlobals.h"
#include "platform/office/BiffRecord.h"
#include "platform/office/BiffSheetReader.h"
#include "platform/office/CompoundFileCheck.h"
#include "platform/office/FileSignature.h"
#include "platform/office/WorkbookError.h"
#include "platform/os/FileSystem.h"

namespace platform::office {
namespace {

// Index of the record that starts at offset in the stream; records.size() when none does.
std::size_t RecordAt(const std::vector<BiffRecord>& records, std::size_t offset) {
    const auto found = std::lower_bound(
        records.begin(), records.end(), offset,
        [](const BiffRecord& record, std::size_t at) { return record.Offset() < at; });
    if (found == records.end() || found->Offset() != offset) return records.size();
    return static_cast<std::size_t>(found - records.begin());
}

Workbook ReadBiff8(const std::string& path, const std::string& stream,
                   const WorkbookLimits& limits) {
    const std::vector<BiffRecord> records = SplitBiffRecords(stream);
    const BiffGlobals globals(records);
    if (!globals.IsBiff8()) {
        throw WorkbookError::ForFile(WorkbookProblem::kNotAWorkbook, path,
                                     "an Excel 5.0/95 workbook; save it as Excel 97-2003 or .xlsx");
    }
    if (globals.Encrypted()) throw WorkbookError::ForFile(WorkbookProblem::kEncrypted, path);
    Workbook workbook;
    std::size_t earlierSheetsCells = 0;
    for (const BiffSheet& entry : globals.Sheets()) {
        Worksheet* sheet = nullptr;
        if (!GuardedStep("Workbook", [&] { sheet = &workbook.AddSheet(entry.name); })) {
            throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path,
                                         "sheet name '" + entry.name + "' is unusable");
        }
        auto cellSet = [&] {
            if (earlierSheetsCells + sheet->CellCount() > limits.maxCells) {
                throw WorkbookError::ForFile(
                    WorkbookProblem::kTooLarge, path,
                    "more than " + std::to_string(limits.maxCells) + " cells");
            }
        };
        BiffSheetReader(records, globals).Read(RecordAt(records, entry.offset), *sheet, cellSet);
        earlierSheetsCells += sheet->CellCount();
    }
    if (workbook.SheetCount() == 0)
        throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path, "no worksheet");
    return workbook;
}

}  // namespace

Workbook XlsReader::Read(const std::string& path) const {
    RequireWorkbookContainer(path, FileKind::kCompoundFile, limits_);
    const std::optional<std::string> bytes = os::ReadWholeFile(path);
    if (!bytes) throw WorkbookError::ForFile(WorkbookProblem::kFileNotFound, path);
    const std::string stream = RequireSoundXls(path, *bytes);
    try {
        return ReadBiff8(path, stream, limits_);
    } catch (const BiffFault& fault) {
        throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path, fault.what);
    }
}

}  // namespace platform::office
