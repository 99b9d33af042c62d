/*
 * Carries calls between the two grids, the reader and the screen. The apply-from grid asks for
 * schedules through its hooks, which load them with the reader and then show them in the apply-to
 * grid; the apply-to grid in turn asks applyFrom_ for the customer and document of a row and has
 * its applied amount redrawn. Both sets of hooks look up their objects when called, not when made.
 */
#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacGrid.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"

namespace qz {

// Auto Apply raises no click events for the container: it only applies.
void ApplyDocumentsScreen::cmdAutoApply_Click() {
    Guarded([&] {
        // Without a range there are no rows to apply, so the click does nothing.
        if (Range() == nullptr) return;
        applyFrom_.AutoApplyAll();
        // Failures met while applying are collected by the reader and shown together afterwards,
        // not one by one for each document.
        Reader().ReportPendingFailures();
        ShowQueued();
    });
}

// Called from the constructor's initializer list, so it may build closures but must not use the
// grids or the range itself. Loading and showing schedules are separate hooks, which lets rows
// already in the model be shown again without another read.
ApplyFromGridHooks ApplyDocumentsScreen::ApplyFromHooks() {
    return {
        .range = [this] { return Range(); },
        .active = [this] { return RangeActive(); },
        .guard = [this](const std::function<void()>& action) { Guarded(action); },
        .uiText = [this](long text) { return UI(text); },
        .yesNo = [this](bool yes) { return YesNo(yes); },
        .message = [this](const std::string& text) { PutMessageAndShow(text); },
        .order = [this] { return DocumentOrderOf(choices_.OrderIndex()); },
        .loadSchedules =
            [this](const std::string& customer, const std::string& nationalAccount) {
                Reader().LoadApplyToDocuments(customer, nationalAccount);
            },
        .showSchedules = [this](int row, bool keepPlace) { ShowSchedules(row, keepPlace); },
        .shownRow = [this] { return applyTo_->ShownRow(); },
    };
}

ApplyToGridHooks ApplyDocumentsScreen::ApplyToHooks() {
    return {
        .uiText = [this](long text) { return UI(text); },
        .yesNo = [this](bool yes) { return YesNo(yes); },
        .message = [this](const std::string& text) { PutMessageAndShow(text); },
        .error = [this](const std::string& text) { PutErrorAndShow(text); },
        .fromCustomer = [this](int row) -> const cCustomer* { return applyFrom_.Customer(row); },
        .fromDocument = [this](int row) { return applyFrom_.Document(row); },
        .drillDown = [this](int column, const std::string& customer,
                            const std::string& cell) { ApplyToDrillDown(column, customer, cell); },
        .fromApplied = [this](int row, const cDocument&) { applyFrom_.ShowApplied(row); },
        .rowsChanged = [this] { ShowApplyToCount(); },
    };
}

// The schedules of the apply-from row; with `keepPlace` on the schedule the grid stood on.
void ApplyDocumentsScreen::ShowSchedules(int row, bool keepPlace) {
    // Read before Fill, because Fill replaces the rows this place refers to.
    const int current = agDocuments_->ActiveRow();
    applyTo_->Fill(row, DocumentOrderOf(choices_.OrderIndex()));
    SetEnabledFlag("agDocuments", agDocuments_->RowCount() > 0);
    // With the grid on row 5, a refill to 6 rows goes back to row 5; a refill to 5 rows ends at
    // row 4, so the grid stays where Fill left it.
    if (keepPlace && current >= 0 && current < agDocuments_->RowCount())
        agDocuments_->SetActiveRow(current);
}

// The last callback lets the grid set titles in guarded steps. Its result is dropped, so a title
// that fails is not reported to the user.
void ApplyDocumentsScreen::TitleApplyToColumns() {
    applyTo_->TitleColumns([this](long text) { return App(text); },
                           [this] { return CustomerNumberTitle(); },
                           [this](const std::function<void()>& work) {
                               platform::GuardedStep(Constants().className, work);
                           });
}

void ApplyDocumentsScreen::ApplyToDrillDown(int column, const std::string& customer,
                                            const std::string& cell) {
    // The column decides which key the cell holds; columns without a drill-down fall through and
    // nothing opens.
    if (column == kToCustomer) {
        links_.Customer(customer);
    } else if (column == kToDocument) {
        links_.Document(customer, cell);
    } else if (column == kToOrderNumber) {
        links_.Order(cell);
    }
}

}  // namespace qz
