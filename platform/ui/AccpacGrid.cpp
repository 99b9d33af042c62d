/*
 * Holds a grid's columns, the texts and locks of its cells, a data string per row and the active
 * cell. Columns come first: SetColumnCount makes them, DefineColumn fills them in, and each row is
 * kept as wide as the column list, so one column index serves both. The active row is -1 while
 * there are no rows. An open editor is closed before rows are removed or another cell is made
 * active, and listeners are told of a change once the new state is in place.
 */
#include "platform/ui/AccpacGrid.h"

#include <algorithm>
#include <numeric>

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

// Drops the columns along with the rows, so SetColumnCount must run again before a column can be
// defined or a cell written.
void AccpacGrid::Reset(int) {
    columns_.clear();
    order_.clear();
    rows_.clear();
    rowData_.clear();
    activeRow_ = -1;
    activeColumn_ = 0;
    editing_ = false;
    CloseEditor();
    Notify("Reset");
}

void AccpacGrid::SetColumnCount(int count) {
    if (count < 0)
        throw PlatformError(errors::kInvalidCall, Key(),
                            "A column count cannot be negative (" + Key() + ").");
    columns_.resize(static_cast<size_t>(count));
    // Rows that already exist follow the new width; otherwise a column index valid for the grid
    // could lie outside a row.
    for (auto& row : rows_) row.Resize(static_cast<size_t>(count));
    order_.resize(static_cast<size_t>(count));
    // The order starts over as 0, 1, 2 and so on, so an earlier arrangement of the columns does
    // not outlive a change of their count.
    std::iota(order_.begin(), order_.end(), 0);
    if (activeColumn_ >= count) activeColumn_ = 0;
    Notify("Columns");
}

const AccpacGrid::Column& AccpacGrid::ColumnAt(int index) const {
    if (index < 0 || index >= ColumnCount()) {
        throw PlatformError(
            errors::kSubscript, Key(),
            "Column " + std::to_string(index) + " does not exist in " + Key() + ".");
    }
    return columns_[static_cast<size_t>(index)];
}

AccpacGrid::Column& AccpacGrid::ColumnAt(int index) {
    // Casting const away is allowed because this object is not const here; both forms then share
    // one range check.
    return const_cast<Column&>(static_cast<const AccpacGrid&>(*this).ColumnAt(index));
}

void AccpacGrid::DefineColumn(int index, const std::string& name, int, const std::string& title,
                              int alignment, double width, bool editable, bool) {
    // Throws for an index beyond the column count: defining a column does not add one.
    Column& column = ColumnAt(index);
    column.name = name;
    column.title = title;
    column.alignment = alignment;
    column.width = width;
    column.editable = editable;
    Notify("Columns");
}

void AccpacGrid::ShowColumn(int index, bool shown) {
    ColumnAt(index).shown = shown;
    Notify("Columns");
}

void AccpacGrid::SetColumnTitle(int index, const std::string& title) {
    ColumnAt(index).title = title;
    Notify("Columns");
}

void AccpacGrid::SetEditable(int column, bool editable) {
    ColumnAt(column).editable = editable;
    Notify("Columns");
}

void AccpacGrid::SetColumnFinder(int column, bool finder) {
    ColumnAt(column).finder = finder;
    Notify("Columns");
}

void AccpacGrid::SetAllowToInsert(bool value) {
    allowInsert_ = value;
    Notify("AllowToInsert");
}

void AccpacGrid::SetAllowToDelete(bool value) {
    allowDelete_ = value;
    Notify("AllowToDelete");
}

int AccpacGrid::ColumnIndex(const std::string& name) const {
    for (int i = 0; i < ColumnCount(); ++i) {
        // Columns without a name are passed over, so an empty name gives -1 rather than the first
        // unnamed column. Of two equal names the lower index is found.
        if (!columns_[static_cast<size_t>(i)].name.empty() &&
            EqualsNoCase(columns_[static_cast<size_t>(i)].name, name)) {
            return i;
        }
    }
    return -1;
}

void AccpacGrid::SetRowCount(int count) {
    if (count < 0 || count > kMaxRows) {
        throw PlatformError(
            errors::kOverflow, Key(),
            "A grid holds 0 to 32767 rows; " + std::to_string(count) + " asked of " + Key() + ".");
    }
    // New rows are made in place: no blank row to copy into each (a load appends one by one).
    const auto rows = static_cast<size_t>(count);
    if (rows < rows_.size()) {
        // Closed while the rows it may stand on still exist.
        CloseEditor();
        rows_.erase(rows_.begin() + count, rows_.end());
    }
    // Row data is only cut here, never extended: it may be shorter than the rows, and RowData
    // allows for that.
    if (rows < rowData_.size()) rowData_.resize(rows);
    // A long grid makes room for every row it may hold at once: its rows are not moved again.
    if (rows > 1024 && rows_.capacity() < static_cast<size_t>(kMaxRows)) rows_.reserve(kMaxRows);
    while (rows_.size() < rows) {
        // A row appended takes the room of the row before it, which gives back what it does
        // not use.
        if (!rows_.empty()) rows_.back().Compact();
        rows_.emplace_back(columns_.size(), rows_.empty() ? 0 : rows_.back().Bytes());
    }
    // Keeps the active row inside the grid. Going from 5 rows to 2 with row 4 active gives row 1;
    // going to 0 rows gives -1; the first rows added to an empty grid make row 0 active.
    if (activeRow_ >= count) activeRow_ = count - 1;
    if (activeRow_ < 0 && count > 0) activeRow_ = 0;
    Notify("Rows");
}

void AccpacGrid::CheckRow(int row) const {
    if (row < 0 || row >= RowCount()) {
        throw PlatformError(errors::kSubscript, Key(),
                            "Row " + std::to_string(row) + " does not exist in " + Key() + ".");
    }
}

const GridRow& AccpacGrid::RowOf(int column, int row) const {
    // The range is tested here so that a good index costs no further call; ColumnAt and CheckRow
    // are called just to throw their errors. The column is tested first, so when both are wrong
    // the column is reported.
    if (column < 0 || column >= ColumnCount()) ColumnAt(column);  // fails
    if (row < 0 || row >= RowCount()) CheckRow(row);              // fails
    return rows_[static_cast<size_t>(row)];
}

GridRow& AccpacGrid::RowOf(int column, int row) {
    return const_cast<GridRow&>(static_cast<const AccpacGrid&>(*this).RowOf(column, row));
}

std::string AccpacGrid::CellText(int column, int row) const {
    return std::string(RowOf(column, row).Text(static_cast<size_t>(column)));
}

void AccpacGrid::SetCellText(int column, int row, std::string_view text) {
    // Made once and reused, as a load sets very many cells.
    static const std::string kCell = "Cell";
    // When the row reports no change, listeners are not told and the last changed cell stays what
    // it was.
    if (!RowOf(column, row).SetText(static_cast<size_t>(column), text)) return;
    // Set before the notification, so a listener can tell which cell it is about.
    lastChangedCell_ = {column, row};
    Notify(kCell);
}

std::string AccpacGrid::RowData(int row) const {
    CheckRow(row);
    const auto index = static_cast<size_t>(row);
    // A row whose data was never set may lie beyond the end of the list and reads as empty.
    return index < rowData_.size() ? rowData_[index] : std::string();
}

void AccpacGrid::SetRowData(int row, std::string value) {
    CheckRow(row);
    const auto index = static_cast<size_t>(row);
    // Grows only as far as the row asked for: setting row 5 first makes 6 entries, of which 0 to 4
    // are empty.
    if (index >= rowData_.size()) rowData_.resize(index + 1);
    rowData_[index] = std::move(value);
}

void AccpacGrid::SetActiveRow(int row) {
    CheckRow(row);
    // Choosing the row that is already active leaves its editor open, though the editing flag is
    // cleared either way.
    if (row != activeRow_) CloseEditor();
    activeRow_ = row;
    editing_ = false;
    Notify("ActiveCell");
}

void AccpacGrid::MoveToCell(int column, int row, bool edit) {
    // Asked first because it throws for a cell that does not exist, before the editor or the
    // active cell is touched.
    const bool locked = CellLocked(column, row);
    // Compared with the editor's own cell, not the active one, so moving to the cell being edited
    // keeps its editor.
    if (column != editColumn_ || row != editRow_) CloseEditor();
    activeColumn_ = column;
    activeRow_ = row;
    // Editing starts only if it was asked for, the column is editable and the cell is not locked;
    // otherwise the cell just becomes active.
    editing_ = edit && ColumnAt(column).editable && !locked;
    Notify("ActiveCell");
}

void AccpacGrid::LockCurrentCell(bool locked) {
    if (activeRow_ < 0) return;
    RowOf(activeColumn_, activeRow_).SetLocked(static_cast<size_t>(activeColumn_), locked);
    // Locking ends editing in the cell, but unlocking does not start it again.
    if (locked) editing_ = false;
}

bool AccpacGrid::CurrentCellLocked() const {
    // The row test comes first, since asking about row -1 in an empty grid would throw.
    return activeRow_ >= 0 && CellLocked(activeColumn_, activeRow_);
}

bool AccpacGrid::CellLocked(int column, int row) const {
    return RowOf(column, row).Locked(static_cast<size_t>(column));
}

int AccpacGrid::DeleteActiveRow() {
    if (activeRow_ < 0)
        throw PlatformError(errors::kInvalidCall, Key(), Key() + " has no active row to delete.");
    return DeleteRow(activeRow_);
}

int AccpacGrid::DeleteRow(int row) {
    CheckRow(row);
    CloseEditor();
    rows_.erase(rows_.begin() + row);
    // Row data moves up together with the rows: after row 1 is deleted, the data of row 2 belongs
    // to the new row 1. A row past the end of the list has none to remove.
    if (static_cast<size_t>(row) < rowData_.size()) rowData_.erase(rowData_.begin() + row);
    // The active row keeps its number unless that is now past the end. Deleting row 3 of 4 while
    // it is active gives 2, and deleting the last row left gives -1.
    if (activeRow_ >= RowCount()) activeRow_ = RowCount() - 1;
    editing_ = false;
    Notify("Rows");
    return RowCount();
}

void AccpacGrid::SetCustomCellButton(int column, int kind, PicturePtr picture) {
    Column& target = ColumnAt(column);
    target.buttonKind = kind;
    target.buttonPicture = std::move(picture);
    Notify("Columns");
}

bool AccpacGrid::MayEdit(int column, int row) {
    if (!ColumnAt(column).editable || CellLocked(column, row)) return false;
    // The handler is asked last, only for a cell the grid itself would let be edited; without a
    // handler the answer is yes.
    return !OnBeforeEdit || OnBeforeEdit(column, row);
}

}  // namespace platform::ui
