#pragma once

#include <optional>
#include <string>

namespace platform::office {

// What the spreadsheet application's own open or save dialog is asked to show. The filter
// lists pairs of description and pattern, all separated by commas, as the application takes
// it ("Excel Workbook (*.xlsx), *.xlsx").
struct SpreadsheetDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string initialFileName;
};

// Shows the application's file dialogs; answers the chosen path, or nothing on Cancel.
class SpreadsheetDialogs {
  public:
    virtual ~SpreadsheetDialogs() = default;
    virtual std::optional<std::string> Show(const SpreadsheetDialogRequest& request) = 0;
};

}  // namespace platform::office
