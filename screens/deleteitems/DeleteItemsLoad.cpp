#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Label.h"
#include "range/RowLimit.h"
#include "range/views/IC.h"
#include "screens/deleteitems/DeleteItemsScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr int kFieldItemNumber = 1;
constexpr int kFieldFormattedItem = 7;
// Screen text: a table whose statement the database refused.
constexpr long kTableRefused = 1024;

}  // namespace

// A failing Load step is dropped with what it queued; the rows loaded so far stay.
void DeleteItemsScreen::LoadRows() {
    platform::GuardedStep(Constants().className, [&] { LoadItems(); });
}

// Lists the items of the selection that nothing refers to, ticked. Fetched items go into the
// grid at once and are probed a batch at a time (one statement per table and batch); the rows
// of items in use are then taken out again.
void DeleteItemsScreen::LoadItems() {
    SaveSettings();
    Range()->ClearGrid();
    Range()->SetRecordsIncluded(
        Globals::FormatStringEscaped(App(26127), Range()->Description(), std::string()));
    probe_.reset();
    platform::ui::AccpacDataSource& items = *Source("adsICITEMro");
    std::vector<PendingItemRow> pending;
    const auto settle = [&] {
        SettleProbedRows(pending);
        pending.clear();
    };
    try {
        items.RecordClear();
        Range()->PutMinKey();
        items.Browse(Range()->BrowseFilter(), true);
        const std::string title = ItemColumnTitle();
        while (!CheckCancel() && items.Fetch()) {
            const ProbeItem item = CurrentItem();
            Range()->SetRecordsIncluded(
                Globals::FormatStringEscaped(App(26127), title, item.formatted));
            if (!Range()->FilterByOptionalField({})) continue;
            const int row = Range()->InsertRow();
            Grid()->SetRowData(row, item.item);
            Range()->SetIncluded(RangeModule::ColumnInclude(), row, true);
            pending.push_back({row, item});
            if (pending.size() >= ItemReferenceProbe::kBatchSize ||
                Range()->RowsCount() >= RangeModule::kMaxRows)
                settle();
            StopAtRowLimit();
        }
        settle();
    } catch (...) {
        platform::GuardedStep(Constants().className, settle);
        if (Range()->RowsCount() > 0) Range()->SetActiveRow(0);
        ReportProbeRefusals();
        throw;
    }
    if (Range()->RowsCount() > 0) Range()->SetActiveRow(0);
    ReportProbeRefusals();
}

// Probes the waiting rows' items and deletes the rows of those in use, last row first.
void DeleteItemsScreen::SettleProbedRows(const std::vector<PendingItemRow>& pending) {
    if (pending.empty()) return;
    std::vector<ProbeItem> batch;
    for (const PendingItemRow& entry : pending) batch.push_back(entry.item);
    const std::string kept = RecordsLabel()->Caption();
    const std::vector<ProbeResult> results =
        Probe().ProbeBatch(batch, ProbeProgress(batch.front()));
    Range()->SetRecordsIncluded(kept);
    for (size_t i = pending.size(); i-- > 0;)
        if (i >= results.size() || results[i].InUse()) Range()->DeleteRow(pending[i].row);
    // The rows that stay are numbered on from the rows before the batch.
    NumberRowsFrom(pending.front().row);
}

// The progress line before each statement: the table and the item.
ProbeHooks DeleteItemsScreen::ProbeProgress(const ProbeItem& item) {
    ProbeHooks hooks;
    hooks.cancelRequested = [this] { return CheckCancel(); };
    hooks.beforeTable = [this, item](const ProbeTable& table) {
        Range()->SetRecordsIncluded(Globals::FormatStringEscaped(
            App(26035), table.rule != nullptr ? table.rule->sName : std::string(),
            ItemColumnTitle(), item.formatted.empty() ? item.item : item.formatted));
    };
    return hooks;
}

// When the list is full: say so and end the loop at its next test.
void DeleteItemsScreen::StopAtRowLimit() {
    if (RowLimit::StopAt(*Range(), Connection())) RequestCancel();
}

ProbeItem DeleteItemsScreen::CurrentItem() const {
    auto& fields = Source("adsICITEMro")->Fields();
    return {fields.ByNumber(kFieldItemNumber).Value().ToText(),
            fields.ByNumber(kFieldFormattedItem).Value().ToText()};
}

ItemReferenceProbe& DeleteItemsScreen::Probe() {
    if (!probe_) {
        probe_ = std::make_unique<ItemReferenceProbe>(
            *queryLink_,
            PlanProbeTables(*rules_, IC::ActiveVersion(Connection()), ActiveApplications()));
    }
    return *probe_;
}

// Tables whose statement the database refused, each once: their items count as in use.
void DeleteItemsScreen::ReportProbeRefusals() {
    if (!probe_) return;
    for (const ProbeTable& table : probe_->TakeNewRefusals()) {
        Connection().PutWarning(Globals::FormatStringEscaped(
            UI(kTableRefused), table.rule != nullptr ? table.rule->sName : std::string(),
            table.applicationId + table.version));
    }
    Connection().ShowErrors();
}

std::string DeleteItemsScreen::ItemColumnTitle() const {
    return Range() && colItem_ > 0 ? Range()->DisplayField(colItem_)->Description : std::string();
}

}  // namespace qz
