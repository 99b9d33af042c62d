#include <cstdint>

#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "range/MonthsPrior.h"
#include "range/RangeField.h"
#include "range/RangeSavedChoices.h"
#include "range/RangeValues.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"
#include "screens/deleteorders/frmMonthsPriorSettings.h"

namespace qz {

namespace {

constexpr int kFieldOrderDate = 40;
constexpr const char* kTagTrue = "True";
constexpr const char* kTagFalse = "False";

}  // namespace

// A saved number moves the order date range's end at once, even over loaded rows.
void DeleteOrdersScreen::mnuFile_Settings_Click() {
    const std::string handler = "mnuFile_Settings_Click";
    if (!BeforeClick(handler)) return;
    platform::GuardedStep(Constants().className, [&] {
        const int before = GetMonthsPrior();
        frmMonthsPriorSettings dialog;
        dialog.SetServices(Services().ui);
        dialog.SetconAccpac(&Connection());
        dialog.SetMonthsPrior(static_cast<std::int16_t>(before));
        dialog.Show(true);
        if (dialog.ReturnCode() == frmMonthsPriorSettings::kSaved) {
            SetMonthsPrior(dialog.MonthsPrior());
            if (GetMonthsPrior() != before) SetOrderDateRange();
        }
        dialog.Unload();
    });
    AfterClick(handler);
}

int DeleteOrdersScreen::GetMonthsPrior() {
    return ACCPACUIGlobals::GetMonthsPrior(
        Connection(), Range()->SettingKeyWord(ACCPACUIGlobals::kMonthsPriorKeyword));
}

void DeleteOrdersScreen::SetMonthsPrior(int months) {
    ACCPACUIGlobals::SetMonthsPrior(
        Connection(), Range()->SettingKeyWord(ACCPACUIGlobals::kMonthsPriorKeyword), months);
}

// The order date range ends by default the months prior before the session date; a Select-By
// row that shows the order date takes the new end at once.
void DeleteOrdersScreen::SetOrderDateRange() {
    const std::string name = RangeSource().Fields().ByNumber(kFieldOrderDate).Name();
    Range()->SetDateFieldRange(name, GetMonthsPrior());
    const RangeSelectByControls& rows = SelectBy();
    for (size_t i = 0; i < rows.cbo.size() && i < rows.afeTo.size(); ++i) {
        const auto field = Range()->FieldByDescription(rows.cbo[i]->Text());
        if (field && platform::os::EqualsNoCase(field->Name(), name))
            RangeModule::SetControlValue(*rows.afeTo[i], RangeValues::Text(field->maxvalue));
    }
}

void DeleteOrdersScreen::LoadOptions() {
    RangeScreen::LoadOptions();
    ShowOrderDateRow();
}

// With no Select-By row chosen (a first opening, or after Reset Defaults) the first row shows
// the order date up to the months prior: a Load proposes old orders only.
void DeleteOrdersScreen::ShowOrderDateRow() {
    const RangeSelectByControls& rows = SelectBy();
    if (!Range() || rows.cbo.empty()) return;
    for (const auto* combo : rows.cbo)
        if (combo->ListIndex() > 0) return;
    const auto field =
        Range()->FieldByName(RangeSource().Fields().ByNumber(kFieldOrderDate).Name());
    if (!field) return;
    platform::ui::ComboBox& first = *rows.cbo.front();
    const int entry = RangeSavedChoices::CBOIndex(first, field->Description);
    if (entry <= 0) return;
    platform::GuardedStep(Constants().className, [&] {
        first.SetTag(kTagTrue);
        first.SetListIndex(entry);
        first.SetTag(kTagFalse);
        Range()->cboClick(0);
    });
}

}  // namespace qz
