#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Form.h"

namespace platform::erp {
class FreeField;
}
namespace platform::ui {
class AccpacDataSource;
class AccpacFieldEditControl;
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class TextBox;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;

// The Ship Orders Settings dialog: the months prior that the order date ranges default to, and
// a hidden block that carries the packed invoice-print settings through. Save writes both and
// sets ReturnCode 1; Cancel or the close box set 2. Modal; hidden, not unloaded, when it closes.
class frmSettings : public platform::ui::Form {
  public:
    static constexpr std::int32_t kSaved = 1;
    static constexpr std::int32_t kCancelled = 2;

    frmSettings();
    ~frmSettings() override;

    AccpacConnection* conAccpac() const { return connection_; }
    // Prepares and fills the dialog; no connection does nothing more.
    void SetconAccpac(AccpacConnection* connection);
    std::int32_t ReturnCode() const { return returnCode_; }
    void SetReturnCode(std::int32_t code) { returnCode_ = code; }

    platform::ui::Label& lblMonthsPrior;
    platform::ui::AccpacFieldEditControl& afecMonthsPrior;
    platform::ui::CommandButton& cmdSave;
    platform::ui::CommandButton& cmdCancel;
    platform::ui::CheckBox& chkPrintInvoices;
    platform::ui::Frame& frmPrintInvoices;
    platform::ui::Label& lblReportFile;
    platform::ui::TextBox& txtReportFile;
    platform::ui::CommandButton& cmdBrowse;
    platform::ui::Label& lblDeliveryMethod;
    platform::ui::ComboBox& cboDeliveryMethod;
    platform::ui::AccpacFieldEditControl& afectMsgID;
    platform::ui::CheckBox& chkPrintSerialLotNumbers;
    platform::ui::CheckBox& chkBOItem;
    platform::ui::CheckBox& chkUseCustomForm;
    platform::ui::CheckBox& chkPrintKitItems;
    platform::ui::CheckBox& chkPrintBOMItems;
    platform::ui::CheckBox& chkPrintRetainage;
    platform::ui::AccpacDataSource& adsOEMSG;

  private:
    void WireEvents();
    void OpenDataSources();
    void SetTemplateTexts();
    bool SetApplicationTexts();
    void PrepareFields();
    void FillDeliveryMethods();
    void LoadSettings();
    void SetScreenTexts();
    void Form_Activate();
    void cmdSave_Click();
    void Close(std::int32_t code);
    void ShowBox(const std::string& module);
    std::string AppText(long number) const;
    std::string UIText(long number) const;

    AccpacConnection* connection_ = nullptr;
    std::shared_ptr<platform::erp::FreeField> monthsField_;
    std::shared_ptr<platform::erp::FreeField> messageField_;
    std::int32_t returnCode_ = 0;
    bool activated_ = false;
};

}  // namespace qz
