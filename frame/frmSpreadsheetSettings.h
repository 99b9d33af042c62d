#pragma once

#include "frame/SettingsDialog.h"

namespace platform::ui {
class CheckBox;
class CommandButton;
}  // namespace platform::ui

namespace qz {

// The Settings dialog of a screen that saves and opens workbooks: the spreadsheet integration
// and, where the screen offers it, a second choice (chkDisplayBoth, screen text 1006).
class frmSpreadsheetSettings : public SettingsDialog {
  public:
    explicit frmSpreadsheetSettings(bool displayBoth);
    ~frmSpreadsheetSettings() override;

    bool IntegrateWithExcel() const;
    void SetIntegrateWithExcel(bool value);
    // False, and not kept, without the second choice.
    bool DisplayBoth() const;
    void SetDisplayBoth(bool value);

    platform::ui::CheckBox& chkExcelIntegration;
    platform::ui::CheckBox* chkDisplayBoth;  // nullptr without the second choice
    platform::ui::CommandButton& cmdSave;
    platform::ui::CommandButton& cmdCancel;

  private:
    void SetScreenTexts() override;
};

}  // namespace qz
