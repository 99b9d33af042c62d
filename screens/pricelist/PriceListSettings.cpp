/*
 * Runs the menu commands for settings, reset, save and open, and keeps the saved Excel switch. The
 * workbook commands are shown only when that switch is on and Excel was found, two facts held
 * apart because the first is a stored setting and the second a flag on the screen. A successful
 * save or open, or a completed reset, marks the price list as unchanged.
 */
#include "frame/MSXL.h"
#include "frame/frmSpreadsheetSettings.h"
#include "platform/ui/AccpacGrid.h"
#include "screens/pricelist/PriceListScreen.h"
#include "screens/pricelist/PriceListWorkbook.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

// The workbook setting; the key is "agItems." + its name.
constexpr const char* kExcelIntegration = "IEX";

}  // namespace

// On when nothing readable is saved, else on for a number above 0.
bool PriceListScreen::IntegrateWithExcel() {
    if (!Range() || !Settings()) return true;
    const std::string text =
        Settings()->GetProperty(Range()->SettingKeyWord(kExcelIntegration), "");
    try {
        size_t used = 0;
        const long value = std::stol(text, &used);
        // The whole text must be a number: "1" is on, "0" and "-2" are off, and "1x" stops after
        // one of two characters, so it counts as unreadable and is on. An empty text makes stol
        // throw and is on as well.
        return used == text.size() ? value > 0 : true;
    } catch (...) {
        return true;
    }
}

void PriceListScreen::SetIntegrateWithExcel(bool value) {
    if (Range() && Settings())
        Settings()->SetProperty(Range()->SettingKeyWord(kExcelIntegration), value ? "1" : "0");
}

bool PriceListScreen::WorkbookCommandsShown() { return excelAvailable_ && IntegrateWithExcel(); }

void PriceListScreen::mnuFile_Settings_Click() {
    const std::string handler = "mnuFile_Settings_Click";
    if (!BeforeClick(handler)) return;
    EnterBusy();
    platform::GuardedStep(Constants().className, [&] {
        frmSpreadsheetSettings dialog(false);
        dialog.SetServices(Services().ui);
        dialog.SetconAccpac(&Connection());
        dialog.SetIntegrateWithExcel(IntegrateWithExcel());
        dialog.Show(true);
        if (dialog.ReturnCode() == frmSpreadsheetSettings::kSaved) {
            // Must be read before the next line overwrites the setting, or a switch from off to on
            // could not be noticed.
            const bool wasOn = IntegrateWithExcel();
            SetIntegrateWithExcel(dialog.IntegrateWithExcel());
            if (!wasOn && dialog.IntegrateWithExcel()) {
                // Excel is looked for only when the switch goes from off to on; saving it
                // unchanged leaves the earlier finding in place.
                excelAvailable_ = MSXL::Available(Services());
                if (!excelAvailable_)
                    PutErrorAndShow(Globals::FormatStringEscaped(App(26087), UI(101)));
            }
        }
        dialog.Unload();
    });
    LeaveBusy();
    AfterClick(handler);
}

// The save question comes first; Cancel keeps everything as it was.
void PriceListScreen::mnuFile_ResetDefaults_Click() { RunResetDefaults(); }

// False when the container or the user stopped it.
bool PriceListScreen::RunResetDefaults() {
    const std::string handler = "mnuFile_ResetDefaults_Click";
    if (!BeforeClick(handler)) return false;
    if (!Range() || !ConfirmSaveChanges()) return false;
    ResetDefaults();
    AfterClick(handler);
    return true;
}

void PriceListScreen::ResetDefaults() {
    platform::GuardedStep(Constants().className, [&] { Range()->ResetDefaults(); });
    ResetHeader();
    SetupGrid();
    LeaveBusy();
    // Cleared last, so that rebuilding the header and grid cannot leave the list marked as
    // changed.
    priceListChanged_ = false;
}

void PriceListScreen::mnuFile_Save_Click() {
    EnterBusy();
    SetMousePointer(11);
    platform::GuardedStep(Constants().className, [&] {
        // When Save answers false the flag stays, so the list still counts as changed.
        if (workbook_->Save()) priceListChanged_ = false;
    });
    // Moving the focus has its own guard, so a failure there still lets the pointer and the busy
    // state be restored.
    platform::GuardedStep(Constants().className,
                          [&] { Surface().SetActiveControl(&Surface().Get("APP_Close_Button")); });
    SetMousePointer(0);
    LeaveBusy();
}

void PriceListScreen::mnuFile_Open_Click() {
    EnterBusy();
    platform::GuardedStep(Constants().className, [&] {
        if (workbook_->Open()) priceListChanged_ = false;
    });
    LeaveBusy();
    platform::GuardedStep(Constants().className, [&] { ShowItemNotes(); });
    platform::GuardedStep(Constants().className,
                          [&] { Surface().SetActiveControl(&Surface().Get("APP_Close_Button")); });
    // Drops messages left by the notes and focus steps, which are not part of opening the
    // workbook.
    Connection().ClearErrors();
    LeaveBusy();
}

}  // namespace qz
