/*
 * Handles the user's work in the apply-from grid: including rows, skipping them, opening
 * drill-downs and applying automatically. Each click, key or button first makes its row the active
 * one, so the apply-to grid follows, and then acts on the column it hit. Applying changes the
 * documents in the model through Applier; the grid cells and the apply-to grid are then refreshed
 * from there. Rows are tied to the model by the customer and document numbers in their cells. User
 * actions run inside Guarded, which shows a failure and lets the screen go on.
 */
#include "frame/AccpacConnection.h"
#include "platform/base/Text.h"
#include "platform/ui/AccpacGrid.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyY = 89;
constexpr int kKeyN = 78;

}  // namespace

// The handlers capture this, so the screen must outlive their use by the grid. Each one ignores
// events while no range is active or when the row is negative.
void ApplyDocumentsScreen::WireApplyFromGrid() {
    ag100017_->OnCellClick = [this](int column, int row) {
        if (RangeActive() && row >= 0) ApplyFromCellClick(column, row);
    };
    ag100017_->OnKey = [this](int keyCode, int row, int column, const std::string&, bool shift,
                              bool ctrl, bool alt) {
        if (RangeActive() && row >= 0) ApplyFromKey(keyCode, row, column, shift || ctrl || alt);
    };
    ag100017_->OnCustomButtonClick = [this](int column, int row) {
        if (RangeActive() && row >= 0) ApplyFromButton(column, row);
    };
}

// Every action of the user on the grid lands on a row, which becomes the active one.
void ApplyDocumentsScreen::FollowActiveRow(int row) {
    // Nothing is reloaded when the apply-to grid already shows this row, and events raised during
    // loading are ignored.
    if (mLoading || row == applyTo_->ShownRow() || row < 0 || row >= range_->RowsCount()) return;
    Guarded([&] {
        // The documents must be in the model before the grid is filled for the row.
        LoadApplyToDocuments(row);
        FillApplyToGrid(row);
    });
}

void ApplyDocumentsScreen::ApplyFromCellClick(int column, int row) {
    // This runs under its own guard, so a failed load is shown and the click is still carried out.
    FollowActiveRow(row);
    Guarded([&] {
        if (column == RangeModule::ColumnInclude()) {
            ToggleApplyFromRow(row);
        } else if (column == columns_.skip) {
            ToggleSkipFromRow(row);
        } else if (column == columns_.customer || column == columns_.document) {
            ApplyFromButton(column, row);
        }
    });
}

void ApplyDocumentsScreen::ApplyFromButton(int column, int row) {
    FollowActiveRow(row);
    Guarded([&] {
        if (column == columns_.customer) {
            DrillDownCustomer(RowCell(columns_.customer, row));
        } else if (column == columns_.document) {
            DrillDownDocument(RowCell(columns_.customer, row), RowCell(columns_.document, row));
        } else if (column == columns_.orderNumber) {
            DrillDownOrder(RowCell(columns_.orderNumber, row));
        }
    });
}

void ApplyDocumentsScreen::ApplyFromKey(int keyCode, int row, int column, bool modified) {
    FollowActiveRow(row);
    // A key with Shift, Ctrl or Alt still moves the active row but changes nothing.
    if (modified) return;
    Guarded([&] {
        if (column == RangeModule::ColumnInclude()) {
            if (keyCode == kKeySpace) {
                ToggleApplyFromRow(row);
            } else if (keyCode == kKeyY) {
                // Y applies even if the cell already says yes, unlike the space bar, which
                // toggles. The cell turns to yes only when applying succeeded.
                if (ApplyFromRow(row)) SetApplyFromCell(row, true);
            } else if (keyCode == kKeyN) {
                UnapplyFromRow(row);
                SetApplyFromCell(row, false);
            }
        } else if (column == columns_.skip) {
            if (keyCode == kKeySpace) {
                ToggleSkipFromRow(row);
            } else if (keyCode == kKeyY || keyCode == kKeyN) {
                SetSkipFromRow(row, keyCode == kKeyY);
            }
        }
    });
}

void ApplyDocumentsScreen::ToggleApplyFromRow(int row) {
    // Anything other than the yes text, a blank cell included, counts as not applied.
    if (RowCell(RangeModule::ColumnInclude(), row) != YesNo(true)) {
        if (ApplyFromRow(row)) SetApplyFromCell(row, true);
    } else {
        UnapplyFromRow(row);
        SetApplyFromCell(row, false);
    }
}

// Applies the row's document in the order the user chose and returns whether that worked. On false
// the include cell is left as it was, so callers set it only on true.
bool ApplyDocumentsScreen::ApplyFromRow(int row) {
    cCustomer* customer = RowCustomer(row);
    cDocument* from = RowDocument(row);
    if (customer == nullptr || from == nullptr) return false;
    const RowApplyOutcome outcome =
        Applier().ApplyFromRow(*customer, *from, DocumentOrderOf(choices_.OrderIndex()));
    // NoSchedules has its own text; any other outcome but Applied is reported as nothing left. The
    // message names the document by its trimmed number.
    if (outcome != RowApplyOutcome::Applied) {
        const long text = outcome == RowApplyOutcome::NoSchedules ? applytext::kNoSchedules
                                                                  : applytext::kNothingLeft;
        PutMessageAndShow(Globals::FormatString(UI(text), Trimmed(from->idinvc)));
        return false;
    }
    // The applied amount, the include cell and the apply-to grid all depend on the document just
    // changed, so they are refreshed together.
    ShowApplied(row);
    SetApplyFromCell(row, from->cyTotalApplied != platform::Currency());
    RefillApplyToGrid(row);
    return true;
}

void ApplyDocumentsScreen::UnapplyFromRow(int row) {
    cDocument* from = RowDocument(row);
    // With nothing applied there is nothing to undo or redraw. Callers set the include cell to no
    // in either case.
    if (from == nullptr || from->cyTotalApplied == platform::Currency()) return;
    Applier().UnapplyFromRow(*from);
    ShowApplied(row);
    RefillApplyToGrid(row);
}

void ApplyDocumentsScreen::ToggleSkipFromRow(int row) {
    // A cell that says yes turns to no; any other content turns to yes.
    SetSkipFromRow(row, RowCell(columns_.skip, row) != YesNo(true));
}

void ApplyDocumentsScreen::SetSkipFromRow(int row, bool skip) {
    // The choice is kept twice, in the cell and in the document, and both must agree. A row
    // without a document changes its cell only.
    range_->SetCellData(columns_.skip, row, YesNo(skip));
    if (cDocument* from = RowDocument(row)) from->skip = skip;
}

void ApplyDocumentsScreen::SetApplyFromCell(int row, bool applied) {
    range_->SetCellData(RangeModule::ColumnInclude(), row, YesNo(applied));
}

// The row's applied cell follows its document.
void ApplyDocumentsScreen::ShowApplied(int row) {
    const cDocument* from = RowDocument(row);
    if (from == nullptr) return;
    range_->SetCellData(columns_.applied, row,
                        ApplyToGrid::FormatAmount(from->cyTotalApplied, RowCustomer(row)));
}

cCustomer* ApplyDocumentsScreen::RowCustomer(int row) const {
    // Gives null when the model has no such customer, so callers test before use.
    return model_.FindCustomer(RowCell(columns_.customer, row));
}

cDocument* ApplyDocumentsScreen::RowDocument(int row) const {
    // The document number is looked up under the row's customer, so both cells must be filled.
    return model_.FindApplyFromDocument(RowCell(columns_.customer, row),
                                        RowCell(columns_.document, row));
}

// The cell as stored, without the blanks the view pads it with.
std::string ApplyDocumentsScreen::RowCell(int column, int row) const {
    return Trimmed(range_->GetCellData(column, row));
}

void ApplyDocumentsScreen::LoadApplyToDocuments(int row) {
    Reader().LoadApplyToDocuments(RowCell(columns_.customer, row),
                                  RowCell(columns_.nationalAccount, row));
}

// Auto Apply raises no click events for the container: it only applies.
void ApplyDocumentsScreen::cmdAutoApply_Click() {
    Guarded([&] { AutoApplyAll(); });
}

void ApplyDocumentsScreen::AutoApplyAll() {
    // The button can be used before a range exists; then there is nothing to apply.
    if (!range_) return;
    std::vector<ApplyFromRef> rows;
    for (int row = RangeModule::FirstRow(); row <= range_->LastRow(); ++row)
        rows.push_back({RowCustomer(row), RowDocument(row)});
    // The callbacks take a row number and use it directly as a grid row. A row whose customer or
    // document is not found still gets an entry, with null in it, so that positions do not shift.
    AutoApplyCallbacks callbacks;
    // The schedules of a row are loaded on request during the run, not for the whole range
    // beforehand.
    callbacks.loadSchedules = [this](int row) { LoadApplyToDocuments(row); };
    callbacks.applied = [this](int row) {
        ShowApplied(row);
        const cDocument* from = RowDocument(row);
        // Here the cell follows the amount: a row with a total of zero shows no, even after it was
        // handled.
        SetApplyFromCell(row, from != nullptr && from->cyTotalApplied != platform::Currency());
    };
    Applier().AutoApplyAll(rows, DocumentOrderOf(choices_.OrderIndex()), callbacks);
    Reader().ReportPendingFailures();
    // The run may have changed the schedules on show, so the active row is filled again once at
    // the end, not after each row.
    if (range_->ActiveRow() >= 0) RefillApplyToGrid(range_->ActiveRow());
    // Errors gathered in the session are shown together after the run. If the run throws, this
    // step is skipped and Guarded shows that failure.
    if (Connection().Session() && Connection().Session()->Errors().Count() > 0)
        Connection().ShowErrors();
}

// Refills the apply-to grid for the row and goes back to the schedule it stood on.
void ApplyDocumentsScreen::RefillApplyToGrid(int row) {
    // The position is read first because filling the grid may move it. Standing on row 3, a refill
    // to 5 rows goes back to 3; a refill to 3 rows has only 0 to 2, so the position is left as the
    // fill set it.
    const int current = agDocuments_->ActiveRow();
    FillApplyToGrid(row);
    if (current >= 0 && current < agDocuments_->RowCount()) agDocuments_->SetActiveRow(current);
}

AutoApplication& ApplyDocumentsScreen::Applier() {
    // Made at first use and then reused, always on this screen's model.
    if (!autoApply_) autoApply_ = std::make_unique<AutoApplication>(model_);
    return *autoApply_;
}

std::string ApplyDocumentsScreen::Trimmed(const std::string& text) {
    // Trim's result is copied into a string of its own, so it does not depend on the text passed
    // in.
    return std::string(platform::Trim(text, platform::kSpaces));
}

// A failure of a grid action is shown to the user; the model keeps what was done before it.
void ApplyDocumentsScreen::Guarded(const std::function<void()>& action) {
    platform::PlatformError failure;
    // GuardedStep returns true when the action finished; otherwise it has filled in the failure,
    // whose description is put with the connection's errors and shown.
    if (platform::GuardedStep(Constants().className, action, &failure)) return;
    Connection().PutError(failure.Description());
    Connection().ShowErrors();
}

}  // namespace qz
