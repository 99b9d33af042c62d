#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Form.h"

namespace platform::erp {
class FreeField;
}
namespace platform::ui {
class AccpacFieldEditControl;
class CommandButton;
class Label;
}  // namespace platform::ui

namespace qz {

class AccpacConnection;

// The Delete Orders Settings dialog (form frmSettings): how many months before the session date
// the order date range ends by default. Save refuses a number below 0 and keeps the dialog
// open; otherwise it sets ReturnCode 1, Cancel or the close box 2. Modal; hidden, not
// unloaded, when it closes.
class frmMonthsPriorSettings : public platform::ui::Form {
  public:
    static constexpr std::int32_t kSaved = 1;
    static constexpr std::int32_t kCancelled = 2;

    frmMonthsPriorSettings();
    ~frmMonthsPriorSettings() override;

    // Loads the texts of the resources the connection holds; none does nothing.
    void SetconAccpac(AccpacConnection* connection);
    std::int32_t ReturnCode() const { return returnCode_; }

    // Binds the edit to a new free-standing 2-byte integer field holding the number.
    void SetMonthsPrior(std::int16_t months);
    std::int16_t MonthsPrior() const;

    platform::ui::Label& lblNumberOfMonths;
    platform::ui::AccpacFieldEditControl& afecMonthsPrior;
    platform::ui::CommandButton& cmdSave;
    platform::ui::CommandButton& cmdCancel;

  private:
    void WireEvents();
    void Form_Activate();
    void cmdSave_Click();
    void Close(std::int32_t code);
    void ShowMissingResource(const std::string& module);
    std::string AppText(long number) const;
    std::string UIText(long number) const;

    AccpacConnection* connection_ = nullptr;
    std::shared_ptr<platform::erp::FreeField> monthsField_;
    std::int32_t returnCode_ = 0;
    bool activated_ = false;
};

}  // namespace qz
