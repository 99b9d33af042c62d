#pragma once

#include <memory>

#include "frame/SettingsDialog.h"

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

// The Ship Orders Settings dialog: the months prior that the order date ranges default to, and
// a hidden block that carries the packed invoice-print settings through. Save writes both for
// the user.
class frmSettings : public SettingsDialog {
  public:
    frmSettings();
    ~frmSettings() override;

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
    // Opens the message source.
    void Connected() override;
    // Also prepares the fields and fills the delivery methods.
    void SetApplicationTexts() override;
    void PrepareFields();
    void FillDeliveryMethods();
    void LoadValues() override;
    void SetScreenTexts() override;
    void SaveValues() override;
    // Closes the message source.
    void Unloading() override;

    std::shared_ptr<platform::erp::FreeField> monthsField_;
    std::shared_ptr<platform::erp::FreeField> messageField_;
};

}  // namespace qz
