#pragma once

#include "platform/office/SpreadsheetDialogs.h"

namespace platform::ui {
class FileDialogService;
}

namespace qz {

// The spreadsheet application's open and save dialogs shown through the desktop's file
// dialog service: its comma-separated filter becomes the service's "text|pattern" list.
class SpreadsheetFileDialogs : public platform::office::SpreadsheetDialogs {
  public:
    // None: every dialog fails.
    explicit SpreadsheetFileDialogs(platform::ui::FileDialogService* service) : service_(service) {}
    std::optional<std::string> Show(
        const platform::office::SpreadsheetDialogRequest& request) override;
    // " Excel Workbook (*.xlsx), *.xlsx" as "Excel Workbook (*.xlsx)|*.xlsx".
    static std::string ServiceFilter(const std::string& filter);

  private:
    platform::ui::FileDialogService* service_;
};

}  // namespace qz
