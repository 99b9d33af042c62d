#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/SettingsDialog.h"

namespace platform::erp {
class FreeField;
}
namespace platform::ui {
class AccpacFieldEditControl;
class CommandButton;
class Label;
}  // namespace platform::ui

namespace qz {

// The Delete Orders Settings dialog: how many months before the session date the order date
// range ends by default. Save refuses a number below 0 and keeps the dialog open.
class frmMonthsPriorSettings : public SettingsDialog {
  public:
    frmMonthsPriorSettings();
    ~frmMonthsPriorSettings() override;

    // Binds the edit to a new free-standing 2-byte integer field holding the number.
    void SetMonthsPrior(std::int16_t months);
    std::int16_t MonthsPrior() const;

    platform::ui::Label& lblNumberOfMonths;
    platform::ui::AccpacFieldEditControl& afecMonthsPrior;
    platform::ui::CommandButton& cmdSave;
    platform::ui::CommandButton& cmdCancel;

  private:
    void SetScreenTexts() override;
    // "settings screen title - company".
    std::string ShownCaption(const std::string& company) const override;
    bool ValuesAccepted() override;

    std::shared_ptr<platform::erp::FreeField> monthsField_;
};

}  // namespace qz
