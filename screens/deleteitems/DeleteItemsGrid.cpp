#include "frame/ScreenProperties.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "range/RecordDrillDown.h"
#include "screens/deleteitems/DeleteItemsScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::Variant;

namespace {

constexpr int kKeyDelete = 46;
// Application text: the question before the Delete key deletes a row's record.
constexpr long kDeleteQuestion = 26214;

}  // namespace

// The standard click and cell button handlers stay; the active row's notes follow each of the
// user's moves first. The Delete key deletes the row's item; space, Y and N tick.
void DeleteItemsScreen::WireGridActions() {
    platform::ui::AccpacGrid& grid = *Grid();
    grid.OnCellClick = [this, click = grid.OnCellClick](int column, int row) {
        FollowActiveRow();
        if (click) click(column, row);
    };
    grid.OnCustomButtonClick = [this, button = grid.OnCustomButtonClick](int column, int row) {
        FollowActiveRow();
        if (button) button(column, row);
    };
    grid.OnKey = [this, includeKeys = grid.OnKey](int keyCode, int row, int column,
                                                  const std::string& text, bool shift, bool ctrl,
                                                  bool alt) {
        FollowActiveRow();
        if (keyCode == kKeyDelete) {
            ItemsGrid_KeyDown(keyCode, row);
        } else if (includeKeys) {
            includeKeys(keyCode, row, column, text, shift, ctrl, alt);
        }
    };
    // No cell of the grid is ever edited: a run deletes the items the rows were loaded with.
    grid.OnBeforeEdit = [](int, int) { return false; };
}

void DeleteItemsScreen::ItemsGrid_KeyDown(int keyCode, int row) {
    if (keyCode != kKeyDelete || !RangeActive() || row < 0 || VisibleFlag("cmdCancel")) return;
    platform::GuardedStep(Constants().className, [&] {
        if (!DeleteItemAtRow(row)) return;
        Range()->DeleteCurrentRow();
        NumberRowsFrom(row);
        FollowActiveRow();
    });
}

// Asks, then deletes the row's item when nothing refers to it now; true when the row goes
// (also for an item that no longer exists). Nothing is logged.
bool DeleteItemsScreen::DeleteItemAtRow(int row) {
    if (!itemSet_ || !ConfirmItemDeletion(row)) return false;
    const ProbeItem item = RowItem(row);
    probe_.reset();
    ItemDeletion deletion(ItemView(),
                          [this](const ProbeItem& probed) { return Probe().Probe(probed); });
    const ItemDeletionOutcome outcome = deletion.Delete(item.item);
    probe_.reset();
    return !RefuseItemDeletion(outcome, item.formatted);
}

bool DeleteItemsScreen::ConfirmItemDeletion(int row) {
    return CommandScreen::AskYesNo(
        Globals::FormatStringEscaped(App(kDeleteQuestion), ItemColumnTitle(),
                                     RowItem(row).formatted),
        UI(101));
}

// An item in use, or one the platform would not delete, stays with its row; the user is told
// why.
bool DeleteItemsScreen::RefuseItemDeletion(const ItemDeletionOutcome& outcome,
                                           const std::string& item) {
    switch (outcome.kind) {
        case ItemDeletionOutcome::Kind::Deleted:
        case ItemDeletionOutcome::Kind::NotFound:
            return false;
        case ItemDeletionOutcome::Kind::InUse:
            Connection().PutError(InUseText(outcome.probe, item));
            break;
        case ItemDeletionOutcome::Kind::Refused:
            break;
    }
    Connection().ShowErrors();
    return true;
}

void DeleteItemsScreen::GridLink(int column, int row) {
    if (column == colItem_) DrillDownItem(row);
}

// The item screen opens on the row's item, by the number the row was loaded with.
void DeleteItemsScreen::DrillDownItem(int row) {
    RecordDrillDown::kItem.Open(*this, *Source("adsICITEMro"), RowItem(row).item);
}

// The notes of the active row's item, while the screen is open and no run is active.
void DeleteItemsScreen::FollowActiveRow() {
    if (!VisibleFlag("cmdCancel")) ShowActiveRowItemNotes(colItem_);
}

// The row numbers from that row on, after rows before it went.
void DeleteItemsScreen::NumberRowsFrom(int row) {
    for (int r = row; r < Range()->RowsCount(); ++r)
        Range()->FormatCellData(RangeModule::ColumnRow(), r,
                                Variant(static_cast<std::int16_t>(r + 1)));
}

}  // namespace qz
