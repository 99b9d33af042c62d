#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Decimal.h"
#include "platform/office/SpreadsheetDialogs.h"
#include "platform/office/Workbook.h"

namespace platform::os {
class Registry;
}

namespace platform::office {

// The spreadsheet application that workbooks are made, saved and opened in, reached as the
// automation class "Excel.Application". It is installed when that class is registered: its
// key under HKEY_CLASSES_ROOT names the current version in "CurVer"
// ("Excel.Application.16" is version 16). It makes workbooks of one sheet, opens .xlsx and
// .xls workbooks (by their content), writes .xlsx workbooks and runs its own open and save
// dialogs.
class SpreadsheetApplication {
  public:
    static constexpr const char* kClassName = "Excel.Application";
    static constexpr long kCannotCreate = 429;  // the class is not registered
    static constexpr int kFormatXlsx = 51;
    static constexpr int kFormatXls = 56;
    static constexpr int kFormatNormal = -4143;

    // Starts the registered application; the dialogs (none: every dialog fails) must outlive
    // it. Throws PlatformError kCannotCreate when the class is not registered or names no
    // version.
    static std::unique_ptr<SpreadsheetApplication> Start(os::Registry& registry,
                                                         SpreadsheetDialogs* dialogs);
    // Registers the application of that version (what its installer does).
    static bool Register(os::Registry& registry, int version);

    const Decimal& Version() const { return version_; }
    int AutomationSecurity() const { return automationSecurity_; }
    void SetAutomationSecurity(int level) { automationSecurity_ = level; }

    // A new workbook with the one sheet "Sheet1".
    std::unique_ptr<Workbook> AddWorkbook() const;
    // Throws WorkbookError when the file cannot be read as a workbook.
    std::unique_ptr<Workbook> OpenWorkbook(const std::string& path) const;
    // Writes .xlsx (format 51, or the normal format of version 12 and later). Throws
    // WorkbookError (cannot be written) for the .xls formats, which it does not write, and
    // when the writer fails.
    void SaveAs(const Workbook& workbook, const std::string& path, int fileFormat) const;

    std::optional<std::string> GetOpenFilename(const std::string& filter, int filterIndex,
                                               const std::string& title) const;
    std::optional<std::string> GetSaveAsFilename(const std::string& initialFileName,
                                                 const std::string& filter, int filterIndex,
                                                 const std::string& title) const;

  private:
    SpreadsheetApplication(Decimal version, SpreadsheetDialogs* dialogs)
        : version_(version), dialogs_(dialogs) {}
    std::optional<std::string> ShowDialog(const SpreadsheetDialogRequest& request) const;

    Decimal version_;
    SpreadsheetDialogs* dialogs_;
    int automationSecurity_ = 1;
};

}  // namespace platform::office
