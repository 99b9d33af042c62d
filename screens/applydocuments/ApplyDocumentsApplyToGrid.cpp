/*
 * Ties the apply-to grid to the screen: fills it for one apply-from row, titles its columns,
 * empties it and gives it the callbacks it reaches the screen through. By fromApplied and
 * rowsChanged the grid has the apply-from row and the count redrawn. The callbacks hold the screen
 * by pointer, so they may be called only while the screen lives.
 */
#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacGrid.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"

namespace qz {

void ApplyDocumentsScreen::FillApplyToGrid(int row) {
    applyTo_->Fill(row, DocumentOrderOf(choices_.OrderIndex()));
    // Has to follow Fill, as the flag is taken from the row count Fill leaves; with no rows the
    // grid is disabled.
    SetEnabledFlag("agDocuments", agDocuments_->RowCount() > 0);
}

void ApplyDocumentsScreen::TitleApplyToColumns() {
    applyTo_->TitleColumns([this](long text) { return App(text); },
                           [this] { return CustomerNumberTitle(); },
                           [this](const std::function<void()>& work) {
                               platform::GuardedStep(Constants().className, work);
                           });
}

void ApplyDocumentsScreen::ClearApplyToGrid() { applyTo_->Clear(); }

ApplyToGridHooks ApplyDocumentsScreen::ApplyToHooks() {
    return {
        .uiText = [this](long text) { return UI(text); },
        .yesNo = [this](bool yes) { return YesNo(yes); },
        .message = [this](const std::string& text) { PutMessageAndShow(text); },
        .error = [this](const std::string& text) { PutErrorAndShow(text); },
        .fromCustomer = [this](int row) -> const cCustomer* { return RowCustomer(row); },
        .fromDocument = [this](int row) { return RowDocument(row); },
        .drillDown = [this](int column, const std::string& customer,
                            const std::string& cell) { ApplyToDrillDown(column, customer, cell); },
        .fromApplied =
            [this](int row, const cDocument& from) {
                ShowApplied(row);
                // The Apply cell is on when the total differs from a default Currency, so clearing
                // the last application turns it off again.
                SetApplyFromCell(row, from.cyTotalApplied != platform::Currency());
            },
        .rowsChanged = [this] { ShowApplyToCount(); },
    };
}

void ApplyDocumentsScreen::ApplyToDrillDown(int column, const std::string& customer,
                                            const std::string& cell) {
    // A document needs its customer as well as the cell, an order number stands alone, and a click
    // in another column does nothing.
    if (column == kToCustomer) {
        DrillDownCustomer(customer);
    } else if (column == kToDocument) {
        DrillDownDocument(customer, cell);
    } else if (column == kToOrderNumber) {
        DrillDownOrder(cell);
    }
}

}  // namespace qz
