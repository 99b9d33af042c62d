#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/Control.h"
#include "platform/ui/GridLayoutStore.h"
#include "platform/ui/GridRow.h"
#include "platform/ui/Picture.h"

namespace platform::ui {

// The platform's grid: columns from 0 with titles, widths and editability, at most 32,767
// rows of cell texts, a cursor (active row and column) and per-cell locks. The user's column
// order, visibility and widths are kept per user under the grid's name with "_O", "_V" and
// "_W" (each a list of 32-bit integers) once the grid is bound to a layout store.
class AccpacGrid : public Control {
  public:
    static constexpr int kMaxRows = 32767;

    struct Column {
        std::string name;
        std::string title;
        int alignment = 0;
        double width = 0;
        bool editable = false;
        bool finder = false;  // the cell offers a finder
        bool shown = true;
        int buttonKind = 0;  // 0: no custom cell button
        PicturePtr buttonPicture;
    };

    // Why the active row changed (OnActiveRowChanged): a click, or a key of the user. The
    // program's own moves raise nothing.
    static constexpr int kRowChangedByMouse = 0;
    static constexpr int kRowChangedByKey = 2;
    static constexpr int kKeyEnter = 13;
    static constexpr int kKeyEscape = 27;

    AccpacGrid(std::string name, int index) : Control("AccpacGrid", std::move(name), index) {}

    // Removes every column and row (the argument is the platform's reset kind, 0).
    void Reset(int kind);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void SetColumnCount(int count);
    void DefineColumn(int index, const std::string& name, int reserved, const std::string& title,
                      int alignment, double width, bool editable, bool extra);
    void ShowColumn(int index, bool shown);
    bool ColumnShown(int index) const { return ColumnAt(index).shown; }
    const std::string& ColumnTitle(int index) const { return ColumnAt(index).title; }
    void SetColumnTitle(int index, const std::string& title);
    const Column& ColumnAt(int index) const;
    void SetEditable(int column, bool editable);
    void SetColumnFinder(int column, bool finder);
    // Whether the user may insert or delete rows.
    bool AllowToInsert() const { return allowInsert_; }
    void SetAllowToInsert(bool value);
    bool AllowToDelete() const { return allowDelete_; }
    void SetAllowToDelete(bool value);
    // The column named `name` (ignoring case); -1 when none.
    int ColumnIndex(const std::string& name) const;
    // Column indexes in the order the user sees them.
    const std::vector<int>& DisplayOrder() const { return order_; }

    int RowCount() const { return static_cast<int>(rows_.size()); }
    // A larger count appends empty rows, a smaller one drops rows from the end; above 32,767
    // it fails with an overflow error.
    void SetRowCount(int count);
    std::string CellText(int column, int row) const;
    void SetCellText(int column, int row, std::string_view text);
    // The cell of the last "Cell" notice (column, row), for observers that redraw one cell.
    std::pair<int, int> LastChangedCell() const { return lastChangedCell_; }
    // A value the program keeps with a row, out of the user's reach (no cell shows it); it goes
    // with the row when the row is deleted. Empty until set.
    std::string RowData(int row) const;
    void SetRowData(int row, std::string value);

    int ActiveRow() const { return activeRow_; }
    void SetActiveRow(int row);
    int ActiveColumn() const { return activeColumn_; }
    bool Editing() const { return editing_; }
    void MoveToCell(int column, int row, bool edit);
    void LockCurrentCell(bool locked);
    bool CurrentCellLocked() const;
    bool CellLocked(int column, int row) const;
    // Remove a row; both answer the number of rows left.
    int DeleteActiveRow();
    int DeleteRow(int row);
    void SetCustomCellButton(int column, int kind, PicturePtr picture);
    // Whether the user may edit the cell: its column is editable, the cell is not locked and
    // the screen's before-edit answer, when it gives one, allows it.
    bool MayEdit(int column, int row);

    // Takes the user's layout store and applies the layout saved there when it fits.
    void BindSession(std::shared_ptr<GridLayoutStore> store);
    // Writes the column order, visibility and widths to the layout store.
    void SaveLayout();

    // What the user does; each fails with a PlatformError when the user could not do it. The
    // focus moves to the grid first; false when the control that had it kept it.
    bool UserClickCell(int column, int row);
    // The second click of a double click on the cell (the first is UserClickCell): the cursor
    // moves there, then OnDblClick.
    bool UserDoubleClickCell(int column, int row);
    bool UserKey(int column, int row, int keyCode, bool shift, bool ctrl, bool alt);
    // Opens the cell's editor (F2, typing), types the text into it and commits it (Enter);
    // into an editor already open on that cell, types and commits.
    bool UserEditCell(int column, int row, const std::string& text);
    // The editor placed over a cell: opened where MayEdit allows it, its value the cell's text,
    // then set up by the screen (OnEditorSetup). Committing raises OnEditEnded; a commit that
    // leaves the cell locked was refused and the editor stays open. Without an OnEditEnded
    // handler a commit puts the editor's text into the cell and raises OnCellChanged. Any other
    // user action on another cell commits the open editor first and is refused while it stays.
    bool UserBeginEdit(int column, int row);
    void UserTypeInEditor(const std::string& text);
    // The editor's finder button: OnFinderOpening, then the finder; false when nothing was
    // chosen.
    bool UserPressEditorFinder();
    void UserEndEdit(bool commit);
    bool EditorOpen() const { return editorOpen_; }
    // The cell (column, row) of the open editor.
    std::pair<int, int> EditorCell() const { return {editColumn_, editRow_}; }
    bool EditorOpenAt(int column, int row) const {
        return editorOpen_ && column == editColumn_ && row == editRow_;
    }
    AccpacFieldEditControl& Editor() { return editor_; }
    const AccpacFieldEditControl& Editor() const { return editor_; }
    bool UserClickButton(int column, int row);
    void UserMoveColumn(int column, int toPosition);
    void UserResizeColumn(int column, double width);

    std::function<void(int column, int row)> OnCellClick;
    std::function<void(int column, int row)> OnDblClick;
    std::function<void(int keyCode, int row, int column, const std::string& text, bool shift,
                       bool ctrl, bool alt)>
        OnKey;
    std::function<void(int column, int row)> OnCustomButtonClick;
    std::function<void(int column, int row)> OnCellChanged;
    // The screen's answer before an edit of the cell starts: false refuses the edit.
    std::function<bool(int column, int row)> OnBeforeEdit;
    std::function<void(int column, int row, AccpacFieldEditControl& editor)> OnEditorSetup;
    std::function<void(int column, int row, AccpacFieldEditControl& editor)> OnFinderOpening;
    std::function<void(int column, int row, AccpacFieldEditControl& editor, bool committed)>
        OnEditEnded;
    // Before the user's cursor leaves the active row: clearing allow keeps it there.
    std::function<void(bool& allow)> OnMayLeaveRow;
    // The user's cursor leaves the row (still the active row); the row may be deleted.
    std::function<void(int row)> OnRowLeft;
    std::function<void(int reason)> OnActiveRowChanged;

    Description Describe() const override;
    bool TakesFocus() const override { return true; }
    // A key other than Tab goes to the active cell as UserKey.
    bool UserKeyDown(int keyCode, int shift) override;

  protected:
    void UserEnter(const std::string&) override { Refuse("is set through its cells"); }

  private:
    Column& ColumnAt(int index);
    // The row of the cell at (column, row); fails when either does not exist.
    const GridRow& RowOf(int column, int row) const;
    GridRow& RowOf(int column, int row);
    void CheckRow(int row) const;
    // Refuses what the user cannot reach; moves the focus here (false: it was kept).
    bool CheckUser(int column, int row);
    // Moves the user's cursor to the cell, leaving the active row as the screen allows; false
    // when the screen kept the row.
    bool UserMoveTo(int column, int row, int reason);
    void OpenEditor(int column, int row);
    void CloseEditor();
    void ApplySavedLayout();

    bool allowInsert_ = true;
    bool allowDelete_ = true;

    std::vector<Column> columns_;
    std::vector<int> order_;
    std::vector<GridRow> rows_;
    std::vector<std::string> rowData_;  // by row; shorter than rows_ where none was set
    int activeRow_ = -1;
    int activeColumn_ = 0;
    bool editing_ = false;
    AccpacFieldEditControl editor_{"Editor", -1};
    bool editorOpen_ = false;
    int editColumn_ = -1;
    int editRow_ = -1;
    std::pair<int, int> lastChangedCell_{-1, -1};
    std::shared_ptr<GridLayoutStore> layoutStore_;
};

}  // namespace platform::ui
