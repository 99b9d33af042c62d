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

// The Create Price List Settings dialog (form frmSettings): saving and opening price lists as
// workbooks. Save sets ReturnCode 1, Cancel or the close box 2; modal;
// hidden, not unloaded, when it closes.
class frmPriceListSettings : public platform::ui::Form {
  public:
    static constexpr std::int32_t kSaved = 1;
    static constexpr std::int32_t kCancelled = 2;

    frmPriceListSettings();
    ~frmPriceListSettings() override;

    // Loads the texts of the resources the connection holds.
    void SetconAccpac(AccpacConnection* connection);
    std::int32_t ReturnCode() const { return returnCode_; }

    bool IntegrateWithExcel() const;
    void SetIntegrateWithExcel(bool value);

    platform::ui::CheckBox& chkExcelIntegration;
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
