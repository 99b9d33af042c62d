// The user's cursor and cell editor of an AccpacGrid.
#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Container.h"

namespace platform::ui {

namespace {

std::string CellName(int column, int row) {
    return std::to_string(column) + "," + std::to_string(row);
}

}  // namespace

// Commits an editor open on another cell first, and refuses the move while that editor stays open.
// A change of row then runs in a fixed order: OnMayLeaveRow may veto it, OnRowLeft runs while the
// old row is still active, the cursor moves, and OnActiveRowChanged comes last.
bool AccpacGrid::UserMoveTo(int column, int row, int reason) {
    if (editorOpen_ && (column != editColumn_ || row != editRow_)) {
        UserEndEdit(true);
        if (editorOpen_) Refuse("keeps cell " + CellName(editColumn_, editRow_) + " in edit");
    }
    // A move within the active row, or while no row is active, leaves no row behind, so the row
    // handlers are skipped.
    if (row == activeRow_ || activeRow_ < 0) {
        MoveToCell(column, row, false);
        return true;
    }
    bool allow = true;
    if (OnMayLeaveRow) OnMayLeaveRow(allow);
    if (!allow) return false;
    const int left = activeRow_;
    // Taken before OnRowLeft so that a deletion there can be measured. With 5 rows, row 1 being
    // left and row 3 the target, deleting row 1 leaves 4 rows and the target becomes 3 - (5 - 4) =
    // 2.
    const int rowsBefore = RowCount();
    if (OnRowLeft) OnRowLeft(left);
    // The row left may have been deleted; the target row moves up with the rows below it.
    if (row > left) row -= rowsBefore - RowCount();
    if (row < 0 || row >= RowCount()) return false;
    MoveToCell(column, row, false);
    if (OnActiveRowChanged) OnActiveRowChanged(reason);
    // False when an OnActiveRowChanged handler moved the cursor to another row.
    return activeRow_ == row;
}

bool AccpacGrid::UserBeginEdit(int column, int row) {
    if (editorOpen_ && column == editColumn_ && row == editRow_) return true;
    if (!CheckUser(column, row)) return false;
    if (!UserMoveTo(column, row, kRowChangedByMouse)) return false;
    const std::string cell = CellName(column, row);
    // Checked after the move, so a refused edit still leaves the cursor on the cell.
    if (!ColumnAt(column).editable)
        Refuse("does not let column " + std::to_string(column) + " be edited");
    if (CellLocked(column, row)) Refuse("has cell " + cell + " locked");
    if (OnBeforeEdit && !OnBeforeEdit(column, row))
        Refuse("does not let cell " + cell + " be edited here");
    MoveToCell(column, row, true);
    OpenEditor(column, row);
    return true;
}

// One editor serves the whole grid, so the field, finder, type and decimals left by the previous
// cell are reset before OnEditorSetup runs. The open flag and the cell are set before that call so
// the handler can already query them.
void AccpacGrid::OpenEditor(int column, int row) {
    editor_.SetField(nullptr);
    editor_.SetViewFinderButton(false);
    editor_.Finder() = ViewFinder();
    editor_.SetControlType(0);
    editor_.SetNumberDecimalsAfter(0);
    editor_.SetValue(Variant(CellText(column, row)));
    editorOpen_ = true;
    editColumn_ = column;
    editRow_ = row;
    if (OnEditorSetup) OnEditorSetup(column, row, editor_);
    Notify("Editor");
}

// Leaves the editor's value alone; UserEndEdit still reads its text after closing.
void AccpacGrid::CloseEditor() {
    if (!editorOpen_) return;
    editorOpen_ = false;
    Notify("Editor");
}

void AccpacGrid::UserTypeInEditor(const std::string& text) {
    if (!editorOpen_) Refuse("has no cell in edit");
    editor_.SetValue(Variant(text));
    Notify("Editor");
}

bool AccpacGrid::UserPressEditorFinder() {
    if (!editorOpen_) Refuse("has no cell in edit");
    if (!editor_.ViewFinderButton())
        Refuse("shows no finder button in cell " + CellName(editColumn_, editRow_));
    if (OnFinderOpening) OnFinderOpening(editColumn_, editRow_, editor_);
    const bool chosen =
        editor_.ChooseFromFinder(Owner() != nullptr ? Owner()->Services() : nullptr);
    Notify("Editor");
    return chosen;
}

void AccpacGrid::UserEndEdit(bool commit) {
    if (!editorOpen_) Refuse("has no cell in edit");
    // Copied so that the steps below keep to the cell being ended, whatever a handler does to the
    // members.
    const int column = editColumn_;
    const int row = editRow_;
    if (!OnEditEnded) {
        CloseEditor();
        if (!commit) return;
        SetCellText(column, row, editor_.Text());
        if (OnCellChanged) OnCellChanged(column, row);
        return;
    }
    OnEditEnded(column, row, editor_, commit);
    // A commit the screen refused keeps the cell locked to its editor.
    if (commit && editorOpen_ && row < RowCount() && CellLocked(column, row)) {
        Notify("Editor");
        return;
    }
    CloseEditor();
}

// True means the text was typed and a commit attempted; when the screen refuses the commit, the
// editor is still open afterwards.
bool AccpacGrid::UserEditCell(int column, int row, const std::string& text) {
    if (!UserBeginEdit(column, row)) return false;
    UserTypeInEditor(text);
    UserEndEdit(true);
    return true;
}

}  // namespace platform::ui
