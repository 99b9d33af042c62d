/*
 * Carries out the Load and Process buttons. Load turns the Select-By rows into filter clauses and
 * hands them to ReorderCalculation, which reports rows, progress and messages through callbacks
 * that fill the grid as it goes. Process copies the rows with their ticks to ReorderDocuments,
 * whose callbacks mark the finished rows. Messages from both engines are formatted here and queued
 * on the session, to be shown after the engine returns. Unsaved worksheet changes are settled
 * before either run starts.
 */
#include "frame/AccpacConnection.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "range/ItemNumberSelection.h"
#include "screens/stockreorder/ReorderCalculation.h"
#include "screens/stockreorder/ReorderDocuments.h"
#include "screens/stockreorder/StockReorderScreen.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

constexpr int kFieldItemNumber = 1;
constexpr int kFieldFormattedItem = 7;
// This number is used on two views, the item vendor source and itemVendorView_, while the item is
// field 7 in the item source but field 1 in itemVendorView_.
constexpr int kFieldVendor = 3;

}  // namespace

void StockReorderScreen::cmdLoad_Click() {
    if (!BeforeClick("cmdLoad_Click")) return;
    if (!Range()) return;
    // It stays false unless ConfirmSaveChanges answers true, so a step that ends early also stops
    // the load and keeps the present rows.
    bool goOn = false;
    platform::GuardedStep(Constants().className, [&] { goOn = ConfirmSaveChanges(); });
    if (!goOn) return;
    // The ranges are checked first, so the blank date message appears only when they are valid.
    if (Range()->RangesValid() && RunDateGiven()) {
        EnterBusy();
        platform::GuardedStep(Constants().className, [&] { LoadReorderRows(); });
        LeaveBusy();
        ShowItemNotes();
    }
    Connection().ClearErrors();
    FireAfterCtlClick(Constants().className, "cmdLoad_Click");
}

// A blank run date falls in no season, so Load would list nothing.
bool StockReorderScreen::RunDateGiven() {
    if (afecRunDate_->Value().ToDate() != platform::kBlankDate) return true;
    PutErrorAndShow(UI(reordertext::kRunDateBlank));
    return false;
}

void StockReorderScreen::cmdProcess_Click() {
    if (!BeforeClick("cmdProcess_Click")) return;
    if (!Range()) return;
    // With nothing ticked the click ends here, before the save question and before the screen
    // turns busy.
    if (Range()->RecordsIncluded() == 0) {
        PutErrorAndShow(App(26260));
        return;
    }
    if (!ConfirmSaveChanges()) return;
    EnterBusy();
    platform::GuardedStep(Constants().className, [&] { CreateDocuments(); });
    LeaveBusy();
    Connection().ClearErrors();
    FireAfterCtlClick(Constants().className, "cmdProcess_Click");
}

// The item and vendor ranges of the Select-By rows as a filter on the item vendors.
std::string StockReorderScreen::ItemVendorRangeClause() {
    auto& vendorFields = itemVendorView_->GetFields();
    const std::string itemDescription =
        Source("adsICITEM")->Fields().ByNumber(kFieldFormattedItem).Description();
    const std::string vendorDescription =
        Source("adsICITMV")->Fields().ByNumber(kFieldVendor).Description();
    std::string filter;
    for (size_t row = 0; row < SelectBy().cbo.size(); ++row) {
        const auto field = Range()->FieldByDescription(SelectBy().cbo[row]->Text());
        if (!field || !field->dsField.DataSource()) continue;
        const std::string viewId = field->dsField.DataSource()->ViewID();
        std::string clause;
        // These are named, non-const strings because ItemFormatStrip takes its argument by
        // non-const reference.
        std::string from = SelectBy().afeFrom[row]->Value().ToText();
        std::string to = SelectBy().afeTo[row]->Value().ToText();
        // The view ID alone is not enough, since one view offers several fields. Only the
        // formatted item number and the vendor are translated here; other criteria add nothing to
        // this clause.
        if (viewId == "IC0310" && field->Description == itemDescription) {
            // Item numbers are stripped of their display format because the filter runs on the
            // stored item number of the item vendors. Vendor limits go in as typed.
            clause = ItemNumberSelection::RangeClause(
                vendorFields.ByNumber(kFieldItemNumber).Name(), ItemFormatStrip(from).ToText(),
                ItemFormatStrip(to).ToText());
        } else if (viewId == "IC0340" && field->Description == vendorDescription) {
            clause = ItemNumberSelection::RangeClause(vendorFields.ByNumber(kFieldVendor).Name(),
                                                      from, to);
        }
        if (clause.empty()) continue;
        // Empty clauses were skipped above, so no stray AND can arise: clauses A and B give "A AND
        // B", and A alone stays "A".
        filter += (filter.empty() ? "" : " AND ") + clause;
    }
    return filter;
}

// The clause of the last Select-By row over the locations.
std::string StockReorderScreen::LocationRangeClause() {
    std::string clause;
    for (size_t row = 0; row < SelectBy().cbo.size(); ++row) {
        const auto field = Range()->FieldByDescription(SelectBy().cbo[row]->Text());
        // Each matching row replaces the clause before it. With location criteria in rows 0 and 2,
        // only the clause of row 2 is returned; with none, the result is empty.
        if (field && field->dsField.DataSource() &&
            field->dsField.DataSource()->ViewID() == "IC0370")
            clause = Range()->FilterClause(static_cast<int>(row));
    }
    return clause;
}

std::string StockReorderScreen::MessageText(const ReorderMessage& message) {
    // Text ID 0 marks a message that already carries its final text, so no resource is read and no
    // values are inserted.
    if (message.textId == 0) return message.plainText;
    const std::string resource =
        message.source == ReorderTextSource::Application ? App(message.textId) : UI(message.textId);
    Globals::VariantList values;
    for (const std::string& value : message.values) values.emplace_back(value);
    return Globals::FormatStringEscaped(resource, values);
}

void StockReorderScreen::QueueMessage(const ReorderMessage& message) {
    Connection().PutBySeverity(message.severity, MessageText(message));
}

void StockReorderScreen::ShowProgress(const std::string& value) {
    // The label that normally shows the record count doubles as the progress display, until
    // DisplayRecordsIncluded writes the count again.
    Range()->SetRecordsIncluded(Globals::FormatStringEscaped(
        App(26213), Range()->DisplayField(columns_.item)->Description, value));
}

void StockReorderScreen::LoadReorderRows() {
    // This must come before CalculationOptions below, which copies the flag.
    useCommittedQuantity_ = true;
    SaveOptions();
    ClearGrid(false);
    // ClearGrid and this line belong together, because rows_ has to be empty when the grid starts
    // again at row 0.
    rows_.clear();
    Range()->SetRecordsIncluded(
        Globals::FormatStringEscaped(App(26213), Range()->Description(), ""));
    ReorderCalculation calculation(CalculationViews(), CalculationOptions());
    ReorderSelection selection;
    selection.itemVendorClause = ItemVendorRangeClause();
    selection.locationClause = LocationRangeClause();
    selection.itemFilter = [this](const std::string& itemClause) {
        // With an empty item clause the filter is "(INACTIVE=0)"; with clause X it is
        // "(INACTIVE=0) AND X". The last one set stays on the range after the run, which is why
        // SelectByFinderOpening resets it.
        Range()->SetStaticFilter("(INACTIVE=0)" + (itemClause.empty() ? "" : " AND " + itemClause));
        return Range()->BrowseFilter();
    };
    selection.acceptItem = [this] { return Range()->FilterByOptionalField(""); };
    selection.description = Range()->Description();
    selection.description = Range()->Description();
    ReorderCallbacks callbacks;
    callbacks.cancelled = [this] { return CheckCancel(); };
    callbacks.progress = [this](const std::string& item) { ShowProgress(item); };
    // Rows enter the grid as they are reported, so a cancelled load keeps those already added.
    callbacks.row = [this](const ReorderRow& row) { AppendRow(row); };
    callbacks.message = [this](const ReorderMessage& message) { QueueMessage(message); };
    const ReorderLoadResult result = calculation.LoadReorderRows(selection, callbacks);
    Range()->DisplayRecordsIncluded();
    // A cancelled load leaves the flag as it was. Otherwise a load that lists three rows marks the
    // worksheet as changed, and one that lists none marks it unchanged.
    if (result.ending != ReorderEnding::Cancelled) worksheetChanged_ = Range()->RowsCount() > 0;
    if (Range()->RowsCount() > 0) Range()->SetActiveRow(0);
    Connection().ShowErrors();
}

void StockReorderScreen::CreateDocuments() {
    const qz::DocumentType type =
        DocumentTypeOption() == 1 ? qz::DocumentType::PurchaseOrder : qz::DocumentType::Requisition;
    const bool orders = type == qz::DocumentType::PurchaseOrder;
    // An option such as -1, for an unreadable setting, has already fallen into Requisition above,
    // so it must stop here before any document is made.
    if (DocumentTypeOption() != 0 && DocumentTypeOption() != 1) return;
    // The check is made on the header view of the chosen document type, and refusal ends the run
    // before options are saved or rows copied.
    if (!Globals::CanChangeView(*Source(orders ? "adsPOPORH" : "adsPORQNH"))) {
        PutErrorAndShow(App(orders ? 26180 : 26181));
        return;
    }
    SaveOptions();
    // The engine gets a copy because MarkRowDone writes to rows_ while the run is under way. The
    // user's current ticks live in the grid, so they are read into the copy just before the start.
    std::vector<ReorderRow> rows = rows_;
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row].included = Range()->Included(static_cast<int>(row));
    ReorderDocuments documents(DocumentSetViews(), CreationOptionsNow(type));
    CreationCallbacks callbacks;
    callbacks.cancelled = [this] { return CheckCancel(); };
    callbacks.progress = [this](int row) {
        ShowProgress(Range()->GetCellData(columns_.item, row));
    };
    // The copy has the same order as the grid, so the engine's row index can be used directly as
    // the grid row.
    callbacks.rowDone = [this](int row, const ReorderRow& done) { MarkRowDone(row, done); };
    callbacks.message = [this](const ReorderMessage& message) { QueueMessage(message); };
    const CreationResult result = documents.CreateDocuments(rows, callbacks);
    if (result.cancelled) return;
    Range()->DisplayRecordsIncluded();
    Connection().ShowErrors();
    Connection().ClearErrors();
}

}  // namespace qz
