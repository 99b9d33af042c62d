/*
 * Builds the Settings dialog's controls and moves two yes/no choices between check boxes and
 * callers as bools. The second box exists only when the constructor is told to show it, so each
 * use of its pointer is guarded.
 */
#include "frame/frmSpreadsheetSettings.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"

namespace qz {

namespace ui = platform::ui;

// Members are initialized in the order the header declares them, so the controls are added in that
// order too.
frmSpreadsheetSettings::frmSpreadsheetSettings(bool displayBoth)
    : chkExcelIntegration(Add<ui::CheckBox>("chkExcelIntegration")),
      chkDisplayBoth(displayBoth ? &Add<ui::CheckBox>("chkDisplayBoth") : nullptr),
      cmdSave(AddSaveButton()),
      cmdCancel(AddCancelButton()) {
    SetCaption("Settings");
}

frmSpreadsheetSettings::~frmSpreadsheetSettings() = default;

void frmSpreadsheetSettings::SetScreenTexts() {
    chkExcelIntegration.SetCaption(UIText(1005));
    if (chkDisplayBoth != nullptr) chkDisplayBoth->SetCaption(UIText(1006));
}

// State 1 alone counts as on; a box in another state reads as false.
bool frmSpreadsheetSettings::IntegrateWithExcel() const { return chkExcelIntegration.State() == 1; }

void frmSpreadsheetSettings::SetIntegrateWithExcel(bool value) {
    chkExcelIntegration.SetState(value ? 1 : 0);
}

bool frmSpreadsheetSettings::DisplayBoth() const {
    return chkDisplayBoth != nullptr && chkDisplayBoth->State() == 1;
}

void frmSpreadsheetSettings::SetDisplayBoth(bool value) {
    if (chkDisplayBoth != nullptr) chkDisplayBoth->SetState(value ? 1 : 0);
}

}  // namespace qz
