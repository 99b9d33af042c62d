#include "platform/ui/AccpacGrid.h"
#include "screens/creditnotes/CreditNotesScreen.h"

namespace qz {

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyYes = 89;
constexpr int kKeyNo = 78;

}  // namespace

void CreditNotesScreen::WireGrid() {
    ag100017_->OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift,
                              bool ctrl,
                              bool alt) { GridKeyPress(keyCode, row, column, shift, ctrl, alt); };
    ag100017_->OnCellClick = [this](int column, int row) { GridCellClick(column, row); };
    ag100017_->OnCustomButtonClick = [this](int column, int row) { GridButtonClick(column, row); };
}

void CreditNotesScreen::GridKeyPress(int keyCode, int row, int column, bool shift, bool ctrl,
                                     bool alt) {
    if (!RangeActive() || row < 0 || column != RangeModule::ColumnInclude() || shift || ctrl || alt)
        return;
    platform::GuardedStep(Constants().className, [&] {
        if (keyCode == kKeySpace) range_->ToggleYN(column, row);
        if (keyCode == kKeyYes || keyCode == kKeyNo)
            range_->SetIncluded(column, row, keyCode == kKeyYes);
    });
}

void CreditNotesScreen::GridCellClick(int column, int row) {
    if (!RangeActive() || row < 0) return;
    if (column == RangeModule::ColumnInclude()) {
        platform::GuardedStep(Constants().className, [&] { range_->ToggleYN(column, row); });
        return;
    }
    GridButtonClick(column, row);
}

// A drill-down that fails (a target that cannot start, a failing lookup) is shown; the screen
// stays as it was.
void CreditNotesScreen::GridButtonClick(int column, int row) {
    if (!RangeActive() || !links_ || row < 0) return;
    using DrillDown = void (CreditNoteGridLinks::*)(const std::string&);
    DrillDown drillDown = nullptr;
    if (column == columns_.customer) drillDown = &CreditNoteGridLinks::DrillDownCustomer;
    if (column == columns_.invoiceNumber) drillDown = &CreditNoteGridLinks::DrillDownInvoice;
    if (column == columns_.shipmentNumber) drillDown = &CreditNoteGridLinks::DrillDownShipment;
    if (column == columns_.orderNumber) drillDown = &CreditNoteGridLinks::DrillDownOrder;
    if (drillDown == nullptr) return;
    platform::PlatformError failure;
    if (!platform::GuardedStep(
            Constants().className,
            [&] { ((*links_).*drillDown)(range_->GetCellData(column, row)); }, &failure))
        PutErrorAndShow(failure.Description());
}

}  // namespace qz
