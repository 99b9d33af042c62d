#include "platform/os/TextCase.h"
#include "platform/ui/AccpacGrid.h"
#include "range/RecordDrillDown.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

constexpr int kKeyDelete = 46;

}  // namespace

// The Delete key deletes the row's order after its question; the other keys tick.
void DeleteOrdersScreen::WireScreen() {
    auto includeKeys = Grid()->OnKey;
    Grid()->OnKey = [this, includeKeys](int keyCode, int row, int column, const std::string& text,
                                        bool shift, bool ctrl, bool alt) {
        if (keyCode == kKeyDelete) {
            GridKey(keyCode, row);
            return;
        }
        if (includeKeys) includeKeys(keyCode, row, column, text, shift, ctrl, alt);
    };
}

void DeleteOrdersScreen::GridKey(int keyCode, int row) {
    if (keyCode != kKeyDelete || !RangeActive() || row < 0 || row >= Range()->RowsCount()) return;
    platform::GuardedStep(Constants().className, [&] {
        if (DeleteOrderAtRow(row).value_or(false)) Range()->DeleteRow(row);
    });
}

// One order at once, found again by the row's uniquifier; the delete itself refuses an order
// shipped since it was read. Nothing is logged.
std::optional<bool> DeleteOrdersScreen::DeleteOrderAtRow(int row) {
    const std::string order = RowOrderNumber(row);
    if (!AskYesNo(Globals::FormatStringEscaped(
            App(26214), Range()->ColumnTitle(Column(kOrderNumberColumn)), order)))
        return std::nullopt;
    switch (OrderDeletion(OrderHeaderView()).Delete(Grid()->RowData(row))) {
        case OrderDeletionOutcome::Deleted:
        case OrderDeletionOutcome::NotFound:
            Connection().ClearErrors();
            return true;
        case OrderDeletionOutcome::HasShipments:
            Connection().ClearErrors();
            PutErrorAndShow(
                Globals::FormatStringEscaped(App(26023), OrderColumnDescription(), order));
            return std::nullopt;
        case OrderDeletionOutcome::Refused:
            break;
    }
    Connection().ShowErrors();
    return false;
}

void DeleteOrdersScreen::GridLink(int column, int row) {
    if (column == Column(kOrderNumberColumn)) DrillDownOrder(row);
}

// The order screen of the row's order: the family's when its menu switch is on.
void DeleteOrdersScreen::DrillDownOrder(int row) {
    if (RowOrderNumber(row).empty()) return;
    RecordDrillDown::kOrder.Open(*this, RangeSource(), Grid()->RowData(row));
}

std::string DeleteOrdersScreen::RowOrderNumber(int row) const {
    return std::string(
        platform::os::TrimBlanks(Range()->GetCellData(Column(kOrderNumberColumn), row)));
}

}  // namespace qz
