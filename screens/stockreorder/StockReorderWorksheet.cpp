#include "frame/AccpacConnection.h"
#include "frame/MSXL.h"
#include "platform/ui/AccpacDataSource.h"
#include "screens/stockreorder/ReorderWorksheet.h"
#include "screens/stockreorder/StockReorderScreen.h"

namespace qz {

namespace {

constexpr long kSaveCaption = 1028;

}  // namespace

bool StockReorderScreen::ExcelAvailable() { return MSXL::Available(Services()); }

void StockReorderScreen::ShowWorksheetMenus() {
    const bool shown = excelAvailable_ && IntegrateWithExcel();
    for (const char* entry : {"mnuFile_Open", "mnuFile_Save", "popmnuFile_Open", "popmnuFile_Save"})
        SetVisibleFlag(entry, shown);
}

void StockReorderScreen::SetScreenCaptions() {
    SetCaption("mnuFile_Save", Tmpl(kSaveCaption));
    SetCaption("popmnuFile_Save", Tmpl(kSaveCaption));
}

void StockReorderScreen::AfterOpening() {
    ShowWorksheetMenus();
    WarnExcelMissing();
}

void StockReorderScreen::AfterBusyHook() {
    RangeScreen::AfterBusyHook();
    ShowWorksheetMenus();
}

bool StockReorderScreen::MayCloseHook() { return !RangeActive() || ConfirmSaveChanges(); }

// No BeforeCtlClick or AfterCtlClick: the worksheet commands are the screen's own.
void StockReorderScreen::mnuFile_Save_Click() {
    if (!RangeActive()) return;
    EnterBusy();
    platform::GuardedStep(Constants().className, [&] { ReorderWorksheet(*this).Save(); });
    Connection().ClearErrors();
    LeaveBusy();
}

// The save question comes before the screen is busy, so that its Save runs as File > Save.
void StockReorderScreen::mnuFile_Open_Click() {
    if (!RangeActive()) return;
    bool goOn = false;
    platform::GuardedStep(Constants().className, [&] { goOn = ConfirmSaveChanges(); });
    if (!goOn) return;
    EnterBusy();
    platform::GuardedStep(Constants().className, [&] { ReorderWorksheet(*this).Open(); });
    Connection().ClearErrors();
    LeaveBusy();
    ShowItemNotes();
}

struct RowCheckViews StockReorderScreen::RowCheckViews() {
    struct RowCheckViews views;
    // The range source, whose item vendors the calculation reads as its composed child.
    views.items = &Source("adsICITEMro")->View();
    views.itemLocations = itemLocationView_.get();
    views.locations = &Source("adsICLOC")->View();
    views.itemVendors = itemVendorView_.get();
    views.vendors = &Source("adsAPVEN")->View();
    return views;
}

}  // namespace qz
