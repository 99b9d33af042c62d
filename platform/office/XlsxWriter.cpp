/*
 * Writes a workbook to a temporary file through libxlsxwriter and renames it over the target once
 * it is complete. Write drives one XlsxOutput: construct it, call WriteSheet for each sheet in
 * order, then Close, which is where the library puts the file together. Library error codes and
 * null results pass through Check or Fail and become a WorkbookError carrying the target path, not
 * the temporary one. On failure the temporary file is removed and the target is left as it was.
 */
#include "platform/office/XlsxWriter.h"

#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "platform/base/Text.h"
#include "platform/office/DateFormats.h"
#include "platform/office/WorkbookError.h"

namespace platform::office {
namespace {

constexpr const char* kDefaultDateFormat = "yyyy-mm-dd";
constexpr const char* kDefaultTimeFormat = "hh:mm:ss";

// Why a workbook cannot hold a sheet of this name, or "" when it can.
std::string SheetNameProblem(const std::string& name) {
    if (platform::Utf8Length(name) > 31)
        return "the sheet name '" + name + "' is longer than 31 characters";
    if (name.find_first_of("[]:*?/\\") != std::string::npos) {
        return "the sheet name '" + name + "' holds one of [ ] : * ? / \\";
    }
    if (name.front() == '\'' || name.back() == '\'')
        return "the sheet name '" + name + "' starts or ends with '";
    return {};
}

// One libxlsxwriter workbook being written, with its formats made once each.
class XlsxOutput {
  public:
    // If creation fails, the constructor throws with book_ still null, and the destructor does not
    // run for the half-built object.
    XlsxOutput(const std::string& tempPath, const std::string& path) : path_(path) {
        book_ = workbook_new(tempPath.c_str());
        if (book_ == nullptr) Fail("the file cannot be created");
    }
    // Closes the workbook only when an exception cut the writing short; after Close the pointer is
    // null. The result is ignored because another error is already on its way to the caller.
    ~XlsxOutput() {
        if (book_ != nullptr) workbook_close(book_);
    }
    XlsxOutput(const XlsxOutput&) = delete;
    XlsxOutput& operator=(const XlsxOutput&) = delete;

    void WriteSheet(const Worksheet& sheet) {
        if (std::string problem = SheetNameProblem(sheet.Name()); !problem.empty()) Fail(problem);
        lxw_worksheet* out = workbook_add_worksheet(book_, sheet.Name().c_str());
        // The library has the last word on names, for example when two sheets would share one.
        if (out == nullptr)
            Fail("the sheet name '" + sheet.Name() + "' cannot be used in a workbook");
        for (const auto& [row, cells] : sheet.Rows()) {
            for (const auto& [column, cell] : cells) {
                // Worksheet counts rows and columns from 1, libxlsxwriter from 0: cell B12, held
                // as row 12 and column 2, is written at (11, 1).
                Check(WriteCell(out, static_cast<lxw_row_t>(row - 1),
                                static_cast<lxw_col_t>(column - 1), cell));
            }
        }
    }

    void Close() {
        lxw_error result = workbook_close(book_);
        // workbook_close frees the workbook even when it reports an error, so the pointer is
        // cleared before Check can throw; otherwise the destructor would close it a second time.
        book_ = nullptr;
        Check(result);
    }

  private:
    lxw_error WriteCell(lxw_worksheet* out, lxw_row_t row, lxw_col_t column, const Cell& cell) {
        const CellValue& value = cell.value;
        switch (value.GetKind()) {
            case CellValue::Kind::kEmpty: {
                // An empty cell is written only to carry its format; without one there is nothing
                // to store.
                lxw_format* format = FormatOf(cell.format, "");
                return format == nullptr ? LXW_NO_ERROR
                                         : worksheet_write_blank(out, row, column, format);
            }
            case CellValue::Kind::kText:
                return worksheet_write_string(out, row, column, value.AsText().c_str(),
                                              FormatOf(cell.format, ""));
            case CellValue::Kind::kDecimal:
            case CellValue::Kind::kDouble:
                // The library stores numbers as doubles, so a decimal keeps no more than a
                // double's precision in the file.
                return worksheet_write_number(out, row, column, value.AsDouble(),
                                              FormatOf(cell.format, ""));
            case CellValue::Kind::kDate: {
                // A date equal to kBlankDate marks a time without a day, so half past two shows as
                // 14:30:00 and not with a meaningless date in front.
                const char* fallback =
                    value.AsDate().date == kBlankDate ? kDefaultTimeFormat : kDefaultDateFormat;
                return worksheet_write_number(out, row, column, CellDateToSerial(value.AsDate()),
                                              FormatOf(cell.format, fallback));
            }
            case CellValue::Kind::kBool:
                return worksheet_write_boolean(out, row, column, value.AsBool() ? 1 : 0,
                                               FormatOf(cell.format, ""));
        }
        return LXW_NO_ERROR;
    }

    // The format for the cell, or nullptr when it has none; fallback is the number format
    // used when the cell gives none.
    lxw_format* FormatOf(const CellFormat& format, const char* fallback) {
        std::string code = format.numberFormat.empty() ? fallback : format.numberFormat;
        // A null format means the default style to libxlsxwriter, so plain cells need no format
        // object.
        if (code.empty() && format.align == HorizontalAlign::kGeneral) return nullptr;
        // The key holds the code after the fallback was applied, so a date cell without a format
        // shares one object with a cell that asks for "yyyy-mm-dd" itself, given equal alignment.
        // The workbook owns the objects, and the pointers in formats_ end with it.
        auto key = std::make_tuple(code, format.align);
        auto found = formats_.find(key);
        if (found != formats_.end()) return found->second;
        lxw_format* made = workbook_add_format(book_);
        if (!code.empty()) format_set_num_format(made, code.c_str());
        if (format.align == HorizontalAlign::kLeft) format_set_align(made, LXW_ALIGN_LEFT);
        if (format.align == HorizontalAlign::kCenter) format_set_align(made, LXW_ALIGN_CENTER);
        if (format.align == HorizontalAlign::kRight) format_set_align(made, LXW_ALIGN_RIGHT);
        formats_[key] = made;
        return made;
    }

    void Check(lxw_error result) const {
        if (result != LXW_NO_ERROR) Fail(lxw_strerror(result));
    }
    [[noreturn]] void Fail(const std::string& detail) const {
        throw WorkbookError::ForFile(WorkbookProblem::kWriteFailed, path_, detail);
    }

    std::string path_;
    lxw_workbook* book_ = nullptr;
    std::map<std::tuple<std::string, HorizontalAlign>, lxw_format*> formats_;
};

// A free name beside path, taken from mkstemp and released again so that the writer creates
// the file with the usual permissions.
std::string TempNameBeside(const std::string& path) {
    // mkstemp replaces the six trailing X characters in place, so it needs the string's own
    // writable buffer. Keeping the name in the target's directory keeps both on one file system,
    // which rename requires.
    std::string name = path + ".XXXXXX";
    int descriptor = mkstemp(name.data());
    if (descriptor < 0)
        throw WorkbookError::ForFile(WorkbookProblem::kWriteFailed, path,
                                     "the file cannot be created");
    close(descriptor);
    unlink(name.c_str());
    return name;
}

}  // namespace

void XlsxWriter::Write(const Workbook& workbook, const std::string& path) const {
    if (workbook.SheetCount() == 0) {
        throw WorkbookError::ForFile(WorkbookProblem::kWriteFailed, path,
                                     "a workbook needs a sheet");
    }
    const std::string temp = TempNameBeside(path);
    try {
        XlsxOutput output(temp, path);
        for (std::size_t i = 0; i < workbook.SheetCount(); ++i)
            output.WriteSheet(workbook.SheetAt(i));
        // Close has to come before the rename: until then the finished file does not exist under
        // the temporary name.
        output.Close();
        std::filesystem::rename(temp, path);
    } catch (const WorkbookError&) {
        // The output object is destroyed before a handler runs, so a file its destructor still
        // writes is already there to be removed. The error_code overload keeps a failed removal
        // from replacing the original error.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw;
    } catch (const std::exception& failure) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw WorkbookError::ForFile(WorkbookProblem::kWriteFailed, path, failure.what());
    }
}

}  // namespace platform::office
