/*
 * Handles what the user does in the price list grid: focus and row changes, clicks and keys in the
 * contract column, inserting and deleting rows, and the drill-down from an item. The event
 * handlers leave at once while EditingReady is false. A row counts as empty when its item cell is
 * blank, and such rows are dropped when the user moves away. Contract edits and confirmed
 * deletions set priceListChanged_, the flag that makes load and refresh offer a save first.
 */
#include "frame/AccpacConnection.h"
#include "platform/base/Text.h"
#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiServices.h"
#include "range/DisplayField.h"
#include "range/RecordDrillDown.h"
#include "screens/pricelist/PriceListCellEditor.h"
#include "screens/pricelist/PriceListPricing.h"
#include "screens/pricelist/PriceListScreen.h"
#include "support/GlobalsDates.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace ui = platform::ui;
using platform::Variant;

namespace {

constexpr int kKeyDelete = 46;
constexpr int kKeyInsert = 45;
constexpr int kKeySpace = 32;
constexpr int kKeyYes = 89;
constexpr int kKeyNo = 78;

}  // namespace

// An empty grid gets one blank row on focus, so there is a cell to type in; GridFocusLost takes it
// out again if its item is still blank.
void PriceListScreen::GridFocusReceived() {
    if (!EditingReady()) return;
    platform::GuardedStep(Constants().className, [&] {
        if (Range()->RowsCount() == 0) InsertGridRow();
    });
}

// A row whose item stays blank is dropped when the grid loses the focus.
void PriceListScreen::GridFocusLost() {
    if (!EditingReady()) return;
    platform::GuardedStep(Constants().className, [&] {
        if (Range()->RowsCount() > 0 && cellEditor_->RowItemBlank(Range()->ActiveRow()))
            DeleteBlankRow();
    });
}

// A row left with its item blank goes, unless it is the only one.
void PriceListScreen::RowLeft(int row) {
    if (!EditingReady() || VisibleFlag("cmdCancel")) return;
    platform::GuardedStep(Constants().className, [&] {
        // The count test keeps a lone blank row: of two rows a blank one goes, but a single one
        // stays until the grid loses the focus.
        if (row >= 0 && Range()->RowsCount() > 1 && cellEditor_->RowItemBlank(row))
            DeleteBlankRow();
    });
}

// The notes program follows the item of the row the user moves to.
void PriceListScreen::ActiveRowChanged(int reason) {
    if (!EditingReady() || VisibleFlag("cmdCancel")) return;
    // A row made active for another reason shows no notes here; cmdLoad_Click calls ShowItemNotes
    // itself once its rows are in.
    if (reason == ui::AccpacGrid::kRowChangedByMouse || reason == ui::AccpacGrid::kRowChangedByKey)
        ShowItemNotes();
}

void PriceListScreen::DeleteBlankRow() {
    Range()->LockCurrentCell(false);
    Range()->DeleteCurrentRow();
}

void PriceListScreen::ContractClicked(int column, int row) {
    if (!EditingReady() || column != columns_.contract || cellEditor_->RowItemBlank(row)) return;
    platform::GuardedStep(Constants().className, [&] {
        Range()->ToggleYN(column, row);
        // Runs only when the toggle ended at no; turning a contract on leaves the rest of the row
        // alone.
        if (!cellEditor_->RowHasContract(row)) pricing_->ClearContract(row);
        priceListChanged_ = true;
    });
}

// Delete and Insert act in any column and with any modifier held. The contract keys need the
// contract column, a row with an item and no modifier.
void PriceListScreen::GridKey(int keyCode, int row, int column, bool shift, bool ctrl, bool alt) {
    if (!EditingReady()) return;
    platform::GuardedStep(Constants().className, [&] {
        if (keyCode == kKeyDelete) {
            // Any answer but Yes leaves both the row and the change flag as they were.
            if (Range()->RowsCount() == 0 || !ConfirmDeleteRow(row)) return;
            Range()->DeleteCurrentRow();
            priceListChanged_ = true;
            AfterBusyHook();
            return;
        }
        if (keyCode == kKeyInsert) {
            InsertGridRow();
            return;
        }
        if (column != columns_.contract || cellEditor_->RowItemBlank(row) || shift || ctrl || alt)
            return;
        ContractKey(keyCode, row, column);
    });
}

// Space flips the flag, while Y and N set it outright, so pressing Y twice still gives yes. Any
// other key returns before the row or the change flag is touched.
void PriceListScreen::ContractKey(int keyCode, int row, int column) {
    if (keyCode == kKeySpace)
        Range()->ToggleYN(column, row);
    else if (keyCode == kKeyYes || keyCode == kKeyNo)
        Range()->SetIncluded(column, row, keyCode == kKeyYes);
    else
        return;
    if (!cellEditor_->RowHasContract(row)) pricing_->ClearContract(row);
    priceListChanged_ = true;
}

void PriceListScreen::InsertGridRow() {
    // Both records are emptied before the row goes in, so neither still holds the last item or
    // order line handled.
    RangeSource().RecordClear();
    Source("adxOEORDD")->RecordClear();
    const int row = Range()->InsertRow();
    // The cells get a single blank, not an empty string, which is why readers of the item cell
    // trim it with TrimBlanks.
    for (int column : {columns_.item, columns_.description, columns_.unit, columns_.price,
                       columns_.customerItem, columns_.customerItemDescription})
        SetCell(column, row, " ");
    pricing_->ClearContract(row);
    Range()->SetActiveCell(columns_.item, row, false);
    AfterBusyHook();
}

bool PriceListScreen::ConfirmDeleteRow(int row) {
    ui::MessageBoxRequest box;
    box.text = Globals::FormatStringEscaped(App(26214), Range()->ColumnTitle(columns_.item),
                                            Cell(columns_.item, row));
    box.title = UI(101);
    box.icon = ui::MsgIcon::Question;
    box.buttons = ui::MsgButtons::YesNo;
    box.defaultButton = 1;
    const auto* services = Services().ui;
    // Without a message box service the answer counts as no, so nothing is deleted unasked.
    const bool yes = services != nullptr && services->messageBoxes != nullptr &&
                     services->messageBoxes->Show(box) == ui::MsgResult::Yes;
    platform::GuardedStep(Constants().className, [&] { Surface().SetActiveControl(Grid()); });
    return yes;
}

void PriceListScreen::DrillDownItem(int row) {
    if (!EditingReady() || cellEditor_->RowItemBlank(row)) return;
    platform::PlatformError failure;
    if (!platform::GuardedStep(
            Constants().className,
            [&] {
                // The cell holds the item number as displayed, so it is trimmed and unformatted
                // before it serves as a key.
                RecordDrillDown::kItem.Open(*this, RangeSource(),
                                            UnformatItemNumber(std::string(platform::os::TrimBlanks(
                                                Cell(columns_.item, row)))));
            },
            &failure))
        PutErrorAndShow(failure.Description());
}

void PriceListScreen::ShowItemNotes() { ShowActiveRowItemNotes(columns_.item); }

// Takes the column before the row, as the grid calls do; GridKey and ContractKey take the row
// first.
std::string PriceListScreen::Cell(int column, int row) const {
    return Range()->GetCellData(column, row);
}

void PriceListScreen::SetCell(int column, int row, const std::string& text) {
    Range()->SetCellData(column, row, text);
}

}  // namespace qz
