#pragma once

#include <QTableView>
#include <string>

#include "desktop/qt/ControlView.h"
#include "desktop/qt/GridTableModel.h"
#include "desktop/qt/UserActions.h"
#include "platform/ui/AccpacGrid.h"

class QKeyEvent;

namespace qz::desktop::qt {

// The view of an AccpacGrid: a table over the grid's cells. A click on a cell, an edit, the
// keys the grid hears (Delete, Insert, Enter, Escape, F1 to F12), a double click (on a cell with
// a cell button: its press), and the user's moving and sizing of columns go to the grid as the
// user's. A cell's editor opens where the grid opens its own editor (the screen allows the edit
// and sets it up, with a finder button when it has one); Escape cancels the grid's edit, and a
// commit the screen refuses shows the editor again.
// Column widths are pixels, the platform grid's unit.
class GridView : public ControlView {
  public:
    GridView(platform::ui::AccpacGrid& grid, QWidget* parent, UserActions& actions);

    QTableView* Table() const { return table_; }
    GridTableModel* TableModel() const { return model_; }
    // The grid's key code for a key, 0 for one the grid does not hear.
    static int KeyCode(int qtKey);

  protected:
    void UpdateContent(const std::string& property) override;

  private:
    void Connect();
    void OnKey(QKeyEvent& event);
    bool BeginEdit(const QModelIndex& index);
    void EditorClosed(bool cancelled);
    void ShowEditor();
    void OnColumnMoved(int fromPosition, int toPosition);
    void ApplyColumns();
    void ShowActiveCell();

    platform::ui::AccpacGrid& grid_;
    UserActions& actions_;
    QTableView* table_;
    GridTableModel* model_;
    bool updating_ = false;
};

}  // namespace qz::desktop::qt
