/*
 * Connects the File > Save and File > Open commands to ReorderWorksheet, decides when their menu
 * entries show, and supplies the views and captions for the cell checks. Each command builds a
 * ReorderWorksheet for that one call, so nothing is carried in it from one command to the next.
 * Opening, like closing the screen, first goes through ConfirmSaveChanges, since it could cost the
 * user unsaved rows.
 */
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
    // Both conditions must hold, and the setting is read only when the spreadsheet application is
    // available.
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
    // This runs after the base hook so that the screen's own choice stands, whatever the base hook
    // did to the menu entries.
    ShowWorksheetMenus();
}

// Without an active range the screen closes with no question; otherwise a false answer refuses the
// close.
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
    // Opening a workbook can change the active row's item, so the notes are refreshed once the
    // screen is no longer busy.
    ShowItemNotes();
}

CellCheckViews StockReorderScreen::CheckViews() {
    CellCheckViews views;
    views.items = &Source("adsICITEMro")->View();
    views.itemVendors = &Source("adsICITMVro")->View();
    views.units = &Source("adsICUNITro")->View();
    views.locations = &Source("adsICLOC")->View();
    views.vendors = &Source("adsAPVEN")->View();
    // These two are the screen's own views, held apart from the data source views above. All the
    // pointers are borrowed and last only while the views are open.
    views.itemView = itemView_.get();
    views.itemLocations = itemLocationView_.get();
    return views;
}

CellCheckNames StockReorderScreen::CheckNames() {
    const auto description = [this](int column) {
        // Column 0 was not created, so it gets an empty name and DisplayField is not asked for it.
        return column > 0 ? Range()->DisplayField(column)->Description : std::string();
    };
    const ReorderColumns& c = columns_;
    CellCheckNames names;
    names.item = description(c.item);
    names.location = description(c.location);
    names.vendor = description(c.vendor);
    names.vendorItem = description(c.vendorItem);
    names.vendorUnit = description(c.vendorUnit);
    names.vendorMinimum = description(c.vendorMinimum);
    names.qtyOrdered = description(c.qtyOrdered);
    return names;
}

}  // namespace qz
