#include "platform/office/XlsReader.h"

#include <freexl.h>

#include <optional>

#include "platform/base/PlatformError.h"
#include "platform/office/CompoundFileCheck.h"
#include "platform/office/FileSignature.h"
#include "platform/office/WorkbookError.h"
#include "platform/os/FileSystem.h"

namespace platform::office {
namespace {

WorkbookProblem ProblemOfOpenError(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return WorkbookProblem::kFileNotFound;
        case FREEXL_INSUFFICIENT_MEMORY:
            return WorkbookProblem::kTooLarge;
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return WorkbookProblem::kNotAWorkbook;
        default:
            return WorkbookProblem::kCorrupt;
    }
}

// One open FreeXL handle, closed when it goes.
class XlsHandle {
  public:
    explicit XlsHandle(const std::string& path) {
        int code = freexl_open(path.c_str(), &handle_);
        if (code != FREEXL_OK) {
            Close();
            throw WorkbookError::ForFile(ProblemOfOpenError(code), path,
                                         "FreeXL error " + std::to_string(code));
        }
    }
    ~XlsHandle() { Close(); }
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;

    const void* Get() const { return handle_; }
    unsigned Info(unsigned short what) const {
        unsigned value = 0;
        return freexl_get_info(handle_, what, &value) == FREEXL_OK ? value : 0;
    }

  private:
    void Close() {
        if (handle_ != nullptr) freexl_close(handle_);
        handle_ = nullptr;
    }
    const void* handle_ = nullptr;
};

std::optional<Time> TimeFromText(std::string_view text) {
    if (text.size() < 8) return std::nullopt;
    Time time = MakeTime(std::atoi(std::string(text.substr(0, 2)).c_str()),
                         std::atoi(std::string(text.substr(3, 2)).c_str()),
                         std::atoi(std::string(text.substr(6, 2)).c_str()));
    return time < 0 ? std::nullopt : std::optional<Time>(time);
}

// The value of a FreeXL cell; nullopt when its date or time text cannot be read.
std::optional<CellValue> ValueOf(const FreeXL_CellValue& cell) {
    switch (cell.type) {
        case FREEXL_CELL_INT:
            return CellValue::FromDecimal(Decimal::FromInt(cell.value.int_value));
        case FREEXL_CELL_DOUBLE:
            return CellValue::NumberFromDouble(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return CellValue::FromText(cell.value.text_value);
        case FREEXL_CELL_DATE: {
            auto date = DateFromIso(std::string(cell.value.text_value).substr(0, 10));
            return date ? std::optional(CellValue::FromDate(*date)) : std::nullopt;
        }
        case FREEXL_CELL_DATETIME: {
            std::string text = cell.value.text_value;
            auto date = DateFromIso(text.substr(0, 10));
            auto time = text.size() > 11 ? TimeFromText(text.substr(11)) : std::nullopt;
            return date && time ? std::optional(CellValue::FromDate(*date, *time)) : std::nullopt;
        }
        case FREEXL_CELL_TIME: {
            auto time = TimeFromText(cell.value.text_value);
            return time ? std::optional(CellValue::FromTime(*time)) : std::nullopt;
        }
        default:
            return CellValue();
    }
}

void ReadSheetCells(const XlsHandle& xls, const std::string& path, const WorkbookLimits& limits,
                    std::size_t* cellCount, Worksheet& sheet) {
    unsigned rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.Get(), &rows, &columns) != FREEXL_OK) {
        throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path,
                                     "sheet '" + sheet.Name() + "'");
    }
    for (unsigned row = 0; row < rows && row < static_cast<unsigned>(Worksheet::kMaxRows); ++row) {
        for (unsigned short column = 0; column < columns && column < Worksheet::kMaxColumns;
             ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xls.Get(), row, column, &cell) != FREEXL_OK) continue;
            auto value = ValueOf(cell);
            if (!value)
                throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path,
                                             "a date cannot be read");
            if (value->IsEmpty()) continue;
            if (++*cellCount > limits.maxCells) {
                throw WorkbookError::ForFile(
                    WorkbookProblem::kTooLarge, path,
                    "more than " + std::to_string(limits.maxCells) + " cells");
            }
            sheet.SetValue(static_cast<int>(row) + 1, column + 1, std::move(*value));
        }
    }
}

}  // namespace

Workbook XlsReader::Read(const std::string& path) const {
    RequireWorkbookContainer(path, FileKind::kCompoundFile, limits_);
    // FreeXL trusts the file's lengths and links: it sees only files whose structure is sound.
    const std::optional<std::string> bytes = os::ReadWholeFile(path);
    if (!bytes) throw WorkbookError::ForFile(WorkbookProblem::kFileNotFound, path);
    RequireSoundXls(path, *bytes);
    XlsHandle xls(path);
    if (xls.Info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED) {
        throw WorkbookError::ForFile(WorkbookProblem::kEncrypted, path);
    }
    Workbook workbook;
    std::size_t cellCount = 0;
    unsigned sheets = xls.Info(FREEXL_BIFF_SHEET_COUNT);
    for (unsigned short index = 0; index < sheets; ++index) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.Get(), index, &name) != FREEXL_OK || name == nullptr ||
            freexl_select_active_worksheet(xls.Get(), index) != FREEXL_OK) {
            throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path,
                                         "sheet " + std::to_string(index + 1));
        }
        Worksheet* sheet = nullptr;
        if (!GuardedStep("Workbook", [&] { sheet = &workbook.AddSheet(name); })) {
            throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path,
                                         std::string("sheet name '") + name + "' is unusable");
        }
        ReadSheetCells(xls, path, limits_, &cellCount, *sheet);
    }
    if (workbook.SheetCount() == 0)
        throw WorkbookError::ForFile(WorkbookProblem::kCorrupt, path, "no worksheet");
    return workbook;
}

}  // namespace platform::office
