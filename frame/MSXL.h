#pragma once

#include <memory>
#include <string>

#include "frame/ScreenServices.h"
#include "frame/SpreadsheetFileDialogs.h"
#include "platform/base/Decimal.h"
#include "platform/base/Variant.h"
#include "platform/office/SpreadsheetApplication.h"

namespace qz {

class AccpacConnection;

// The screens' way to the spreadsheet application: one application with one workbook, made
// for one save or one open and released right after. Sheets are the workbook's own; cells are
// addressed (row, column) from 1. A value is written after the cell's number format, as typed
// into the application, so that it recognises numbers, dates and times.
class MSXL {
  public:
    // Starts the application registered in the installation's registry with one new workbook;
    // macros of opened workbooks never run. Throws PlatformError when it is not installed.
    // The services must outlive the wrapper.
    explicit MSXL(const ScreenServices& services);
    // Closes the workbook without saving and quits the application.
    ~MSXL();
    MSXL(const MSXL&) = delete;
    MSXL& operator=(const MSXL&) = delete;

    // True when the application can be started (it is started and released at once).
    static bool Available(const ScreenServices& services);

    platform::Decimal Version() const;
    // Version 9 or later.
    bool MeetsMinimumVersion() const;

    // The sheet of that number from 1; none past the last sheet.
    platform::office::Worksheet* WorkSheet(int index);
    // The sheet of that name (case ignored); PlatformError 9 when there is none.
    platform::office::Worksheet& WorkSheet(const std::string& name);
    // Throws PlatformError when the name is taken or empty.
    void NameWorkSheet(platform::office::Worksheet& sheet, const std::string& name);
    // Adds count sheets in front of before, or behind after (before is then ignored), or at
    // the end; answers the last one added.
    platform::office::Worksheet& AddWorkSheet(platform::office::Worksheet* before,
                                              platform::office::Worksheet* after, int count = 1);
    // False for an empty name, no such sheet or any failure.
    bool WorkSheetExists(const std::string& name) const;
    // Row and column of the sheet's last used cell.
    static int Rows(const platform::office::Worksheet& sheet);
    static int Columns(const platform::office::Worksheet& sheet);

    // The value with the cell's number format as it is.
    static void SetValue(platform::office::Worksheet& sheet, int row, int column,
                         const std::string& value);
    // Number format "@", then the value.
    static void FormatText(platform::office::Worksheet& sheet, int row, int column,
                           const std::string& value);
    // "#,###" for no decimals, else "0." and that many zeros; then the value.
    static void FormatNumber(platform::office::Worksheet& sheet, int row, int column, int decimals,
                             const std::string& value);
    // The value alone: the application recognises the date.
    static void FormatDate(platform::office::Worksheet& sheet, int row, int column,
                           const std::string& value);
    static void FormatTime(platform::office::Worksheet& sheet, int row, int column,
                           const std::string& value);
    static void FormatReal(platform::office::Worksheet& sheet, int row, int column,
                           const std::string& value);
    static void JustifyRight(platform::office::Worksheet& sheet, int row, int column);
    static void JustifyCenter(platform::office::Worksheet& sheet, int row, int column);
    // What the cell shows, and its value (Null for an empty cell).
    static std::string Text(const platform::office::Worksheet& sheet, int row, int column);
    static platform::Variant Value(const platform::office::Worksheet& sheet, int row, int column);

    // The application's open dialog; a chosen .xls or .xlsx workbook replaces the held one.
    // Answers its path, or empty when cancelled or refused (the message is shown through
    // the connection, or in a box without one).
    std::string OpenWorkBook(AccpacConnection* connection, const std::string& lastFile);
    // The application's save dialog; the held workbook is saved under the chosen name.
    // Answers the path, or empty when cancelled or refused. Fixed-layout formats are never
    // offered.
    std::string Save(AccpacConnection* connection, const std::string& lastFile,
                     bool allowFixedFormat);

    const platform::office::Workbook& Workbook() const { return *workbook_; }

  private:
    static constexpr int kMacrosDisabled = 3;

    std::string SaveAs(AccpacConnection* connection, const std::string& lastFile);
    void ErrorMessage(AccpacConnection* connection, const std::string& text) const;
    void InformationMessage(AccpacConnection* connection, const std::string& text) const;
    void Message(AccpacConnection* connection, const std::string& text, bool error) const;

    ScreenServices services_;
    SpreadsheetFileDialogs dialogs_;
    std::unique_ptr<platform::office::SpreadsheetApplication> application_;
    std::unique_ptr<platform::office::Workbook> workbook_;
};

}  // namespace qz
