#pragma once

#include <map>
#include <string>

#include "screens/stockreorder/ReorderCellChecks.h"
#include "screens/stockreorder/ReorderRow.h"

namespace platform::ui {
class AccpacFieldEditControl;
class AccpacGrid;
}  // namespace platform::ui

namespace qz {

class StockReorderScreen;

// The user's editing of the reorder grid: the cells entered in order (item, location, vendor,
// then vendor item number or quantity), each change checked and the row recalculated, rows
// inserted and deleted from the keyboard, ticks from Space, Y and N, processed rows frozen and
// the drill-downs of the requisition, purchase-order and item cells. The rows held beside the
// grid take every accepted change; the cells only show them.
class ReorderGridEditing {
  public:
    explicit ReorderGridEditing(StockReorderScreen& screen) : screen_(screen) {}

    void Wire(platform::ui::AccpacGrid& grid);
    // The decimals the extended cost shows: its currency's, else the home currency's; -1 (the
    // field's own) when neither is known.
    int ExtendedDecimals(const std::string& currency);
    // The drill-down of a requisition, purchase-order or item cell.
    void DrillDown(int column, int row);

  private:
    bool Active() const;
    void GotFocus();
    void LostFocus();
    void CellClick(int column, int row);
    void Key(int keyCode, int row, int column, bool shift, bool ctrl, bool alt);
    bool MayEdit(int column, int row);
    void SetUpEditor(int column, int row, platform::ui::AccpacFieldEditControl& editor);
    void SetUpFinder(int column, int row, platform::ui::AccpacFieldEditControl& editor);
    void EditEnded(int column, int row, platform::ui::AccpacFieldEditControl& editor,
                   bool committed);
    void MayLeaveRow(bool& allow);
    void RowLeft(int row);
    void ActiveRowChanged(int reason);

    // What a committed change does to the row; false keeps the editor open.
    bool ChangeItem(ReorderRow& row, const std::string& typed);
    bool ChangeLocation(ReorderRow& row, const std::string& location);
    bool ChangeQuantity(ReorderRow& row, platform::ui::AccpacFieldEditControl& editor);
    bool Unchanged(int column, const ReorderRow& row,
                   platform::ui::AccpacFieldEditControl& editor) const;
    void Recalculate(ReorderRow& row, bool tellNoLevels);
    void Accept(int gridRow, const ReorderRow& row);

    void InsertGridRow();
    void DeleteGridRow(int row);
    void RenumberRows(int fromRow);
    bool ValidateRow(int row);
    void ShowColumnRequired(int column);
    void EnableRowButtons();

    ReorderCellChecks Checks();
    ReorderRow& RowAt(int row);
    std::string Description(int column) const;

    StockReorderScreen& screen_;
    platform::ui::AccpacGrid* grid_ = nullptr;
    std::string editValue_;
    bool newRowPending_ = false;
    int newRow_ = -1;
    std::map<std::string, int> currencyDecimals_;
};

}  // namespace qz
