#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Form.h"

namespace platform::ui {
class CheckBox;
class CommandButton;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;

// The Settings dialog (form frmSettings) of a screen that saves and opens workbooks: the
// spreadsheet integration and, where the screen offers it, a second choice (chkDisplayBoth,
// screen text 1006). Save sets ReturnCode 1, Cancel or the close box 2; modal; hidden, not
// unloaded, when it closes.
class frmSpreadsheetSettings : public platform::ui::Form {
  public:
    static constexpr std::int32_t kSaved = 1;
    static constexpr std::int32_t kCancelled = 2;

    explicit frmSpreadsheetSettings(bool displayBoth);
    ~frmSpreadsheetSettings() override;

    // Loads the texts of the resources the connection holds.
    void SetconAccpac(AccpacConnection* connection);
    std::int32_t ReturnCode() const { return returnCode_; }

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
    void WireEvents();
    void Form_Activate();
    void Close(std::int32_t code);
    void ShowMissingResource(const std::string& module);

    AccpacConnection* connection_ = nullptr;
    std::int32_t returnCode_ = 0;
    bool activated_ = false;
};

}  // namespace qz
