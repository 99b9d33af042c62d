// What the user does to an AccpacGrid, and its saved layout.
#include <algorithm>

#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacGrid.h"

namespace platform::ui {

namespace {

// Writes four bytes per value, lowest byte first, whatever the machine's own byte order: 300
// becomes 44, 1, 0, 0. Shifting the unsigned form avoids sign extension for negative values.
Bytes IntsToBytes(const std::vector<std::int32_t>& values) {
    Bytes bytes;
    for (std::int32_t value : values) {
        const auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    return bytes;
}

// Reverses IntsToBytes. One to three bytes left over at the end are dropped, so 10 bytes give two
// values, and empty input gives an empty list.
std::vector<std::int32_t> BytesToInts(const Bytes& bytes) {
    std::vector<std::int32_t> values;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::uint32_t u = 0;
        for (int b = 0; b < 4; ++b)
            u |= static_cast<std::uint32_t>(bytes[i + static_cast<size_t>(b)]) << (8 * b);
        values.push_back(static_cast<std::int32_t>(u));
    }
    return values;
}

// The first `count` entries number every column once.
bool IsColumnOrder(const std::vector<std::int32_t>& order, int count) {
    // Extra entries are tolerated: with count 2, the list 1, 0, 2 passes, while 1, 1 fails on the
    // repeated column and 0, 2 fails on the range.
    if (static_cast<int>(order.size()) < count) return false;
    std::vector<bool> seen(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        const int column = order[static_cast<size_t>(i)];
        if (column < 0 || column >= count || seen[static_cast<size_t>(column)]) return false;
        seen[static_cast<size_t>(column)] = true;
    }
    return true;
}

std::string CellName(int column, int row) {
    return std::to_string(column) + "," + std::to_string(row);
}

}  // namespace

// The focus is asked for last, after the column and row checks, so an action on a hidden column
// fails without disturbing the focused control. Answers false, rather than failing, when that
// control keeps the focus.
bool AccpacGrid::CheckUser(int column, int row) {
    CheckUsable();
    if (!ColumnAt(column).shown) Refuse("does not show column " + std::to_string(column));
    CheckRow(row);
    return TakeUserFocus();
}

// False means that either the focus or the active row was kept, and OnCellClick has not run.
bool AccpacGrid::UserClickCell(int column, int row) {
    if (!CheckUser(column, row)) return false;
    if (!UserMoveTo(column, row, kRowChangedByMouse)) return false;
    if (OnCellClick) OnCellClick(column, row);
    return true;
}

bool AccpacGrid::UserDoubleClickCell(int column, int row) {
    if (!CheckUser(column, row)) return false;
    if (!UserMoveTo(column, row, kRowChangedByMouse)) return false;
    if (OnDblClick) OnDblClick(column, row);
    return true;
}

bool AccpacGrid::UserKey(int column, int row, int keyCode, bool shift, bool ctrl, bool alt) {
    if (!CheckUser(column, row)) return false;
    // Enter and Escape end the edit of the cell's open editor.
    if (editorOpen_ && column == editColumn_ && row == editRow_ &&
        (keyCode == kKeyEnter || keyCode == kKeyEscape)) {
        // Handled before the cursor move below, and the key does not reach OnKey. Enter commits
        // and Escape cancels; the answer is true even when the commit is refused and the editor
        // stays open.
        UserEndEdit(keyCode == kKeyEnter);
        return true;
    }
    if (!UserMoveTo(column, row, kRowChangedByKey)) return false;
    // OnKey takes the row before the column, unlike the grid's other cell events.
    if (OnKey) OnKey(keyCode, row, column, CellText(column, row), shift, ctrl, alt);
    return true;
}

bool AccpacGrid::UserKeyDown(int keyCode, int shift) {
    // Tab stays with the base control; so does any key while no row is active, as there is then no
    // cell to receive it.
    if (keyCode == kKeyTab || activeRow_ < 0) return Control::UserKeyDown(keyCode, shift);
    const bool reached = UserKey(activeColumn_, activeRow_, keyCode, (shift & kShiftMask) != 0,
                                 (shift & kCtrlMask) != 0, (shift & kAltMask) != 0);
    // True when a kept focus or row stopped the key, even without an OnKey handler. Otherwise it
    // tells whether a handler is set, so an Enter that only closed the editor answers false
    // without one.
    return !reached || static_cast<bool>(OnKey);
}

bool AccpacGrid::UserClickButton(int column, int row) {
    // Tested before CheckUser, so a column without a button is refused before the focus moves.
    if (ColumnAt(column).buttonKind == 0)
        Refuse("has no button in column " + std::to_string(column));
    if (!CheckUser(column, row)) return false;
    if (!UserMoveTo(column, row, kRowChangedByMouse)) return false;
    if (OnCustomButtonClick) OnCustomButtonClick(column, row);
    return true;
}

void AccpacGrid::UserMoveColumn(int column, int toPosition) {
    ColumnAt(column);
    if (toPosition < 0 || toPosition >= ColumnCount())
        Refuse("has no position " + std::to_string(toPosition));
    // The position counts in the order without the moved column. Moving column 0 to position 2 in
    // 0, 1, 2, 3 first leaves 1, 2, 3 and then gives 1, 2, 0, 3; the highest position allowed
    // appends at the end.
    std::erase(order_, column);
    order_.insert(order_.begin() + toPosition, column);
    Notify("Columns");
    SaveLayout();
}

void AccpacGrid::UserResizeColumn(int column, double width) {
    if (width < 0) Refuse("cannot take a negative width");
    ColumnAt(column).width = width;
    Notify("Columns");
    SaveLayout();
}

void AccpacGrid::BindSession(std::shared_ptr<GridLayoutStore> store) {
    layoutStore_ = std::move(store);
    if (layoutStore_) ApplySavedLayout();
}

// The saved order decides whether the layout is used at all: when it is missing or does not cover
// the present columns, visibility and widths are not read either.
void AccpacGrid::ApplySavedLayout() {
    const auto order = layoutStore_->Get(Name() + "_O");
    if (!order) return;
    const auto columns = BytesToInts(*order);
    const int count = ColumnCount();
    if (!IsColumnOrder(columns, count)) return;
    order_.assign(columns.begin(), columns.begin() + count);
    const auto shown = layoutStore_->Get(Name() + "_V");
    const auto widths = layoutStore_->Get(Name() + "_W");
    const auto shownValues = shown ? BytesToInts(*shown) : std::vector<std::int32_t>();
    const auto widthValues = widths ? BytesToInts(*widths) : std::vector<std::int32_t>();
    // Visibility and widths go by column index, not display position, and each list counts only
    // when its length equals the column count. For 3 columns, a list of 4 widths is ignored while
    // a visibility list of 3 still applies.
    for (int i = 0; i < count; ++i) {
        auto& column = columns_[static_cast<size_t>(i)];
        if (static_cast<int>(shownValues.size()) == count)
            column.shown = shownValues[static_cast<size_t>(i)] != 0;
        if (static_cast<int>(widthValues.size()) == count)
            column.width = widthValues[static_cast<size_t>(i)];
    }
    Notify("Columns");
}

// Does nothing while no store is bound. Visibility and widths are written by column index,
// matching how ApplySavedLayout reads them.
void AccpacGrid::SaveLayout() {
    if (!layoutStore_) return;
    std::vector<std::int32_t> order(order_.begin(), order_.end());
    std::vector<std::int32_t> shown;
    std::vector<std::int32_t> widths;
    for (const auto& column : columns_) {
        shown.push_back(column.shown ? 1 : 0);
        // Widths are stored as whole numbers, so 12.75 is saved as 12 and comes back as 12.
        widths.push_back(static_cast<std::int32_t>(column.width));
    }
    layoutStore_->Put(Name() + "_O", IntsToBytes(order));
    layoutStore_->Put(Name() + "_V", IntsToBytes(shown));
    layoutStore_->Put(Name() + "_W", IntsToBytes(widths));
}

Description AccpacGrid::Describe() const {
    Description d = Control::Describe();
    d.emplace_back("Rows", std::to_string(RowCount()));
    d.emplace_back("ActiveRow", std::to_string(activeRow_));
    d.emplace_back("ActiveColumn", std::to_string(activeColumn_));
    if (editorOpen_) {
        d.emplace_back("Editor", CellName(editColumn_, editRow_));
        d.emplace_back("EditorText", editor_.Text());
        d.emplace_back("EditorFinder", editor_.ViewFinderButton() ? "True" : "False");
    }
    std::string titles;
    // Titles, like the cell texts below, are joined in column index order with hidden columns
    // included, not in the order the user sees.
    for (int i = 0; i < ColumnCount(); ++i)
        titles += (i > 0 ? "|" : "") + columns_[static_cast<size_t>(i)].title;
    d.emplace_back("Columns", titles);
    for (int r = 0; r < RowCount(); ++r) {
        std::string cells;
        for (int c = 0; c < ColumnCount(); ++c) cells += (c > 0 ? "|" : "") + CellText(c, r);
        d.emplace_back("Row" + std::to_string(r), cells);
    }
    return d;
}

}  // namespace platform::ui
