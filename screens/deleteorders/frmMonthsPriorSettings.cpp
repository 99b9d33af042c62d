/*
 * Holds one number of months in a dialog built on the common settings dialog. SetMonthsPrior puts
 * the number into a field and binds the edit to it, MonthsPrior reads that same field back, and
 * ValuesAccepted checks the result before the dialog may accept it.
 */
#include "screens/deleteorders/frmMonthsPriorSettings.h"

#include "platform/erp/FreeField.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FreeFieldBinding.h"
#include "platform/ui/Label.h"
#include "range/MonthsPrior.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr long kNumberOfMonths = 1001;  // screen text
constexpr long kBelowZero = 1011;       // screen text

}  // namespace

frmMonthsPriorSettings::frmMonthsPriorSettings()
    : lblNumberOfMonths(Add<ui::Label>("lblNumberOfMonths")),
      afecMonthsPrior(Add<ui::AccpacFieldEditControl>("afecMonthsPrior")),
      cmdSave(AddSaveButton()),
      cmdCancel(AddCancelButton()) {}

frmMonthsPriorSettings::~frmMonthsPriorSettings() = default;

void frmMonthsPriorSettings::SetScreenTexts() {
    lblNumberOfMonths.SetCaption(UIText(kNumberOfMonths));
}

std::string frmMonthsPriorSettings::ShownCaption(const std::string& company) const {
    return SettingsTitle() + " " + ScreenTitle() + " - " + company;
}

void frmMonthsPriorSettings::SetMonthsPrior(std::int16_t months) {
    // Each call makes a new field and binds the edit again; the member keeps hold of it so that
    // MonthsPrior can read what was entered.
    monthsField_ = std::make_shared<platform::erp::FreeField>();
    monthsField_->Create(platform::store::FieldType::Int16, 0);
    monthsField_->SetValue(platform::Variant(months));
    afecMonthsPrior.SetField(std::make_shared<ui::FreeFieldBinding>(monthsField_));
}

std::int16_t frmMonthsPriorSettings::MonthsPrior() const {
    // Gives 0 as long as SetMonthsPrior has not been called. The field is created as Int16, so the
    // cast back from 32 bits fits.
    return monthsField_ ? static_cast<std::int16_t>(monthsField_->Value().ToInt32()) : 0;
}

// A number below 0 would end the date range after the session date: it is refused and the
// dialog stays open on the number.
bool frmMonthsPriorSettings::ValuesAccepted() {
    if (ACCPACUIGlobals::ValidMonthsPrior(MonthsPrior())) return true;
    Refuse(kBelowZero, afecMonthsPrior);
    return false;
}

}  // namespace qz
