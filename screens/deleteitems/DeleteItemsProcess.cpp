#include "platform/os/TextCase.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiServices.h"
#include "range/RangeTexts.h"
#include "range/TickedRowsRun.h"
#include "screens/deleteitems/DeleteItemsScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

using platform::Variant;

namespace {

constexpr int kFieldItemNumber = 1;
// Screen texts of the run log.
constexpr long kRunFailed = 1010;
constexpr long kNowReferenced = 1022;
constexpr long kNotSearched = 1023;
constexpr long kTableRefused = 1024;

}  // namespace

void DeleteItemsScreen::cmdProcess_Click() {
    RunCommandWhen(
        "cmdProcess_Click",
        [this] { return itemSet_ && RowsTicked(26152) && ConfirmApplicationVersions(); },
        [this] { DeleteSelectedItems(); });
}

// Whether the catalogue covers every active application at its version, or the user agrees to
// go on without the rules it lacks; one final question when nothing is missing.
bool DeleteItemsScreen::ConfirmApplicationVersions() {
    try {
        const ApplicationVersionGaps gaps =
            FindApplicationVersionGaps(*rules_, ActiveApplications());
        if (!ConfirmApplicationList(gaps.versionsWithoutRules, 26150)) return false;
        if (!ConfirmApplicationList(gaps.applicationsWithoutRules, 26059)) return false;
        if (!gaps.Empty()) return true;
        return AskYesNo(App(26070));
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        if (failure.Number() != 0 && Services().ui != nullptr &&
            Services().ui->messageBoxes != nullptr) {
            platform::ui::MessageBoxRequest box;
            box.text = failure.Description();
            box.title = "Error";
            box.icon = platform::ui::MsgIcon::Exclamation;
            Services().ui->messageBoxes->Show(box);
        }
        Connection().ClearErrors();
        return false;
    }
}

bool DeleteItemsScreen::ConfirmApplicationList(const ApplicationVersionList& list, long prompt) {
    if (list.empty()) return true;
    std::string names;
    for (const ApplicationVersion& application : list)
        names += (names.empty() ? "" : ", ") + ApplicationDisplayName(application);
    return AskYesNo(Globals::FormatStringEscaped(App(prompt), UI(101), names));
}

// The catalogue's name for the application and the version; without a name the id directly
// followed by the version, as in the name of a version file (PM65A).
std::string DeleteItemsScreen::ApplicationDisplayName(const ApplicationVersion& application) {
    const DeleteRecordApplication* entry = rules_ ? rules_->Find(application.id) : nullptr;
    if (entry != nullptr && !entry->sName.empty()) return entry->sName + " " + application.version;
    return application.id + application.version;
}

// Deletes the ticked items row by row, unticking each item deleted, then takes the rows of
// items that no longer exist out of the grid. A cancel leaves at once.
void DeleteItemsScreen::DeleteSelectedItems() {
    TickedRowsRun run(*this, *Range(), *RecordsLabel());
    try {
        SaveSettings();
        Range()->SetLogJournal(&ItemView().Company().Db());
        run.Start(0);
        probe_.reset();
        ItemDeletion deletion(ItemView(), [this](const ProbeItem& item) {
            const std::string label = RecordsLabel()->Caption();
            const ProbeResult result = Probe().Probe(item, ProbeProgress(item));
            Range()->SetRecordsIncluded(label);
            return result;
        });
        if (!run.EachTickedRow([&](int row) { return DeleteItem(0, RowItem(row), deletion); }))
            return;
        run.Finish(0);
        RemoveGoneRows();
    } catch (...) {
        const platform::PlatformError failure = platform::CurrentError(Constants().className);
        run.Fail(0, Globals::FormatStringEscaped(UI(kRunFailed), failure.Description()));
    }
}

// The item goes by its stored number; the lines name it as the row shows it.
bool DeleteItemsScreen::DeleteItem(std::int16_t level, const ProbeItem& row,
                                   ItemDeletion& deletion) {
    const std::string title = ItemColumnTitle();
    const std::string& item = row.formatted;
    Range()->SetRecordsIncluded(Globals::FormatStringEscaped(App(26061), title, item));
    Range()->LogAppend(level, RecordsLabel()->Caption());
    bool deleted = false;
    // The deletion's lines are kept with its commit.
    Range()->LogDocument([&] { deleted = DeleteAndLog(level, row, deletion); });
    return deleted;
}

bool DeleteItemsScreen::DeleteAndLog(std::int16_t level, const ProbeItem& row,
                                     ItemDeletion& deletion) {
    const std::string title = ItemColumnTitle();
    const std::string& item = row.formatted;
    const ItemDeletionOutcome outcome = deletion.Delete(row.item);
    const auto detail = static_cast<std::int16_t>(level + 1);
    LogProbeRefusals(detail);
    switch (outcome.kind) {
        case ItemDeletionOutcome::Kind::Deleted:
            Range()->LogAppend(detail, Globals::FormatStringEscaped(App(26060), title, item));
            Range()->LogErrors(detail);
            return true;
        case ItemDeletionOutcome::Kind::NotFound:
            Range()->LogAppend(detail, Globals::FormatStringEscaped(App(26101), title, item));
            return false;
        case ItemDeletionOutcome::Kind::InUse:
            Range()->LogAppend(detail, InUseText(outcome.probe, item));
            return false;
        case ItemDeletionOutcome::Kind::Refused:
            Range()->LogErrors(detail);
            return false;
    }
    return false;
}

// Why the probe kept an item that was listed as unreferenced; a cancel says so, as the run
// leaves then.
std::string DeleteItemsScreen::InUseText(const ProbeResult& probe, const std::string& item) {
    if (probe.outcome == ProbeOutcome::kCancelled)
        return Globals::FormatStringEscaped(App(RangeTexts::kRunCancelled), UI(101));
    const bool referenced = probe.outcome == ProbeOutcome::kReferenced && probe.table != nullptr &&
                            probe.table->rule != nullptr;
    if (referenced)
        return Globals::FormatStringEscaped(UI(kNowReferenced), item, probe.table->rule->sName);
    return Globals::FormatStringEscaped(UI(kNotSearched), item);
}

// Tables refused during the run go into the log once each.
void DeleteItemsScreen::LogProbeRefusals(std::int16_t level) {
    if (!probe_) return;
    for (const ProbeTable& table : probe_->TakeNewRefusals()) {
        Range()->LogAppend(
            level, Globals::FormatStringEscaped(
                       UI(kTableRefused), table.rule != nullptr ? table.rule->sName : std::string(),
                       table.applicationId + table.version));
    }
}

// Rows whose item no longer exists leave the grid, last row first; the others stay as they are.
void DeleteItemsScreen::RemoveGoneRows() {
    platform::store::View& items = ItemView();
    auto& itemNumber = items.GetFields().ByNumber(kFieldItemNumber);
    for (int row = Range()->LastRow(); row >= 0; --row) {
        itemNumber.PutWithoutVerification(Variant(RowItem(row).item));
        if (!items.Read()) Range()->DeleteRow(row);
    }
}

// The item view of the set; a set that is not open fails the run.
platform::store::View& DeleteItemsScreen::ItemView() {
    platform::store::View* items = itemSet_ ? itemSet_->view(ICInventoryItem::kItems) : nullptr;
    if (items == nullptr)
        throw platform::PlatformError(1, Constants().className, "The item views are not open.");
    return *items;
}

// The item a row was loaded with (kept with the row, out of the user's reach), and its number
// as the row shows it, without the blanks that fill the field.
ProbeItem DeleteItemsScreen::RowItem(int row) const {
    return {Grid()->RowData(row),
            std::string(platform::os::TrimBlanks(Range()->GetCellData(colItem_, row)))};
}

}  // namespace qz
