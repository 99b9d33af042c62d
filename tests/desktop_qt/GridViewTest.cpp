/*
 * Checks that a grid control and the Qt table drawn for it stay in step both ways. Changes made on
 * the grid must show in the table's model, and clicks, edits and keys on the table must reach the
 * grid and its handlers, which record what they last heard in the fixture. The grid's calls take
 * column before row while Qt's indexes take row before column, so the same cell appears with its
 * numbers swapped. Once the user moves a column, the table's column numbers also differ from the
 * grid's.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <sstream>
#include <utility>

#include "desktop/qt/GridView.h"
#include "desktop/qt/Renderer.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/UserControl.h"

namespace qz::desktop::qt {
namespace {

namespace ui = platform::ui;

// A grid of items with an editable quantity and a locked cell, rendered as a table.
class GridViewTest : public ::testing::Test {
  protected:
    GridViewTest() : actions_(err_), surface_("GridSurface") {
        grid_ = &surface_.Add<ui::AccpacGrid>("agLines");
        grid_->Move(150, 150, 6000, 3000);
        grid_->SetColumnCount(3);
        grid_->DefineColumn(0, "Item", 0, "Item", 0, 100, false, false);
        // The table heads this column "Quantity", not "Qty", and it is the one column whose cells
        // may be edited.
        grid_->DefineColumn(1, "Qty", 0, "Quantity", 1, 60, true, false);
        grid_->DefineColumn(2, "Status", 0, "Status", 0, 80, false, false);
        grid_->SetRowCount(2);
        grid_->SetCellText(0, 0, "A1");
        grid_->SetCellText(1, 0, "5");
        grid_->SetCellText(0, 1, "B2");
        grid_->SetCellText(1, 1, "7");
        // The lock falls on the current cell, so the move must come first. Only the quantity of
        // the second row, "7", is locked; the "5" above it stays editable. Row 1 is also left
        // active, which lets a later click on row 0 show a change.
        grid_->MoveToCell(1, 1, false);
        grid_->LockCurrentCell(true);
        grid_->OnCellClick = [this](int column, int row) { clicked_ = {column, row}; };
        grid_->OnCellChanged = [this](int column, int row) { changed_ = {column, row}; };
        grid_->OnKey = [this](int key, int row, int, const std::string&, bool, bool ctrl, bool) {
            key_ = key;
            keyRow_ = row;
            keyCtrl_ = ctrl;
        };
        // Built once the grid is filled, so the first drawing already has its rows; what tests
        // change later must reach the table by notice.
        renderer_ = std::make_unique<Renderer>(surface_, widget_, actions_);
        view_ = dynamic_cast<GridView*>(renderer_->ViewOf(*grid_));
    }

    // Takes the row first and the column as displayed, unlike the grid's CellText, which takes its
    // own column number first.
    QString Cell(int row, int column) const {
        auto* model = view_->Table()->model();
        return model->data(model->index(row, column)).toString();
    }
    QString Title(int column) const {
        return view_->Table()->model()->headerData(column, Qt::Horizontal).toString();
    }

    // The order of these members matters: actions_ is built from err_, and renderer_ comes after
    // the surface, widget and actions it was given, so it is destroyed before them. grid_ and
    // view_ are plain pointers the fixture does not delete.
    std::ostringstream err_;
    UserActions actions_;
    ui::UserControl surface_;
    QWidget widget_;
    ui::AccpacGrid* grid_;
    std::unique_ptr<Renderer> renderer_;
    GridView* view_ = nullptr;
    // Starts at -1 because column 0 and row 0 are real cells; a handler that was not called stays
    // distinguishable.
    std::pair<int, int> clicked_{-1, -1};
    std::pair<int, int> changed_{-1, -1};
    int key_ = 0;
    int keyRow_ = -1;
    bool keyCtrl_ = false;
};

TEST_F(GridViewTest, ShowsTheRowsColumnsAndWidthsOfTheGrid) {
    ASSERT_NE(view_, nullptr);
    EXPECT_EQ(view_->Table()->model()->rowCount(), 2);
    EXPECT_EQ(Title(1), "Quantity");
    EXPECT_EQ(Cell(1, 0), "B2");
    EXPECT_EQ(Cell(1, 1), "7");
    EXPECT_EQ(view_->Table()->columnWidth(0), 100);
    grid_->SetRowCount(3);
    grid_->SetCellText(0, 2, "C3");
    EXPECT_EQ(view_->Table()->model()->rowCount(), 3);
    EXPECT_EQ(Cell(2, 0), "C3");
    // Hiding leaves the column in the model at its number, so the table can still be asked about
    // column 2.
    grid_->ShowColumn(2, false);
    EXPECT_TRUE(view_->Table()->isColumnHidden(2));
}

TEST_F(GridViewTest, ColumnsFollowTheGridsDisplayOrder) {
    // The display order becomes Status, Item, Quantity, so table column 1 is now grid column 0.
    grid_->UserMoveColumn(2, 0);
    EXPECT_EQ(Title(0), "Status");
    EXPECT_EQ(Title(1), "Item");
    EXPECT_EQ(Cell(0, 1), "A1");
    // Resizing the second displayed column must widen the grid's Item column from 100 to 120, so
    // the view has to translate the position back.
    view_->Table()->horizontalHeader()->resizeSection(1, 120);
    EXPECT_DOUBLE_EQ(std::as_const(*grid_).ColumnAt(0).width, 120);
}

TEST_F(GridViewTest, ClicksEditsAndKeysGoToTheGridAsTheUsers) {
    auto* model = view_->Table()->model();
    // Table row 0, column 1 must arrive at the handler as column 1, row 0.
    emit view_->Table()->clicked(model->index(0, 1));
    EXPECT_EQ(clicked_, std::make_pair(1, 0));
    EXPECT_EQ(grid_->ActiveRow(), 0);
    EXPECT_TRUE(model->setData(model->index(0, 1), "9", Qt::EditRole));
    EXPECT_EQ(grid_->CellText(1, 0), "9");
    EXPECT_EQ(changed_, std::make_pair(1, 0));
    // The key is reported with the table's current row, so that is set to 1 first. sendEvent
    // delivers at once, and the fields can be read straight after it.
    view_->Table()->setCurrentIndex(model->index(1, 0));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::sendEvent(view_->Table(), &del);
    EXPECT_EQ(key_, 46);
    EXPECT_EQ(keyRow_, 1);
    EXPECT_TRUE(keyCtrl_);
}

TEST_F(GridViewTest, LockedAndReadOnlyCellsCannotBeEdited) {
    auto* model = view_->Table()->model();
    EXPECT_FALSE(model->flags(model->index(1, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model->flags(model->index(0, 1)).testFlag(Qt::ItemIsEditable));
    // A refused edit returns false, leaves the "7" and records one failure. Asking for the flags
    // above records none, hence the exact count of 1.
    EXPECT_FALSE(model->setData(model->index(1, 1), "8", Qt::EditRole));
    EXPECT_EQ(grid_->CellText(1, 1), "7");
    EXPECT_EQ(actions_.Failures().size(), 1U);
}

// Typing in a cell opens its editor only where the screen's before-edit answer allows it.
TEST_F(GridViewTest, TypingOpensAnEditorOnlyWhereTheScreenAllowsTheEdit) {
    QTableView* table = view_->Table();
    auto* model = table->model();
    // The screen's answer depends on the row: row 0 is refused although its quantity column is
    // editable, row 1 is allowed.
    grid_->OnBeforeEdit = [](int, int row) { return row == 1; };
    grid_->MoveToCell(1, 1, false);
    // Takes off the lock the fixture put on this cell; otherwise the last edit below would be
    // refused for the lock, whatever the screen answers.
    grid_->LockCurrentCell(false);
    table->setCurrentIndex(model->index(0, 1));
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_8, Qt::NoModifier, "8");
    QCoreApplication::sendEvent(table, &typed);
    // indexWidget gives the cell's open editor, so null means that none opened.
    EXPECT_EQ(table->indexWidget(model->index(0, 1)), nullptr);
    table->edit(model->index(0, 1));
    EXPECT_EQ(table->indexWidget(model->index(0, 1)), nullptr);
    // Writing straight to the model must ask the screen too, or a value could get in without an
    // editor.
    EXPECT_FALSE(model->setData(model->index(0, 1), "8", Qt::EditRole));
    EXPECT_EQ(grid_->CellText(1, 0), "5");
    table->edit(model->index(1, 1));
    EXPECT_NE(table->indexWidget(model->index(1, 1)), nullptr);
}

// What the view is told of the grid's changes: resets, rows in and out, cells changed.
struct ModelNotices {
    // The handlers capture this and are tied to no receiver, so they stay connected as long as the
    // model lives. A copy would hear nothing, and the grid must not change after this object is
    // gone.
    explicit ModelNotices(QAbstractItemModel& model) {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             // Both ends are inclusive, and only the latest range is kept.
                             inserted = {first, last};
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) {
                             removed = {first, last};
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             ++changes;
                             changed = {from, to};
                         });
    }
    int resets = 0;
    int changes = 0;
    std::pair<int, int> inserted{-1, -1};
    std::pair<int, int> removed{-1, -1};
    // Plain model indexes do not follow later row or column changes, so compare them before
    // changing the grid again.
    std::pair<QModelIndex, QModelIndex> changed;
};

// Rows added or taken and cells changed reach the view as rows inserted, removed or changed,
// never as a reset of the whole table; a reset of the grid resets it.
TEST_F(GridViewTest, RowAndCellChangesReachTheViewInBulkWithoutAReset) {
    auto* model = view_->Table()->model();
    ModelNotices notices(*model);
    grid_->SetRowCount(5);
    // Going from 2 rows to 5 adds rows 2, 3 and 4 in a single notice.
    EXPECT_EQ(notices.inserted, std::make_pair(2, 4));
    EXPECT_EQ(model->rowCount(), 5);
    grid_->SetCellText(0, 4, "E5");
    EXPECT_EQ(notices.changes, 1);
    EXPECT_EQ(notices.changed, std::make_pair(model->index(4, 0), model->index(4, 0)));
    EXPECT_EQ(Cell(4, 0), "E5");
    grid_->UserMoveColumn(2, 0);
    grid_->SetCellText(2, 4, "held");
    // Grid column 2 now stands first, so its change is reported at table column 0.
    EXPECT_EQ(notices.changed, std::make_pair(model->index(4, 0), model->index(4, 0)));
    EXPECT_EQ(Cell(4, 0), "held");
    // Counting starts again after the column move, so the zero expected below speaks only for
    // taking rows away.
    notices.resets = 0;
    grid_->DeleteRow(0);
    EXPECT_EQ(model->rowCount(), 4);
    // Deleting the first of 5 rows is told as the last one, row 4, going; the texts move up
    // instead, so "B2" is now in row 0 and "E5" in row 3.
    EXPECT_EQ(notices.removed, std::make_pair(4, 4));
    EXPECT_EQ(Cell(0, 1), "B2");
    EXPECT_EQ(Cell(3, 1), "E5");
    grid_->SetRowCount(1);
    // Going from 4 rows to 1 takes out rows 1 to 3 together.
    EXPECT_EQ(notices.removed, std::make_pair(1, 3));
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(notices.resets, 0);
    // The table's current row must follow the grid's active row when rows vanish beneath it.
    EXPECT_EQ(view_->Table()->currentIndex().row(), grid_->ActiveRow());
    grid_->Reset(0);
    EXPECT_EQ(notices.resets, 1);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->columnCount(), 0);
}

// A hidden column stays hidden and the widths stay as the grid has them while rows come and go.
TEST_F(GridViewTest, ColumnsKeepTheirLayoutWhileRowsChange) {
    grid_->ShowColumn(2, false);
    // From 2 rows to 40, then one deleted, leaves the 39 expected below.
    grid_->SetRowCount(40);
    grid_->DeleteRow(3);
    EXPECT_TRUE(view_->Table()->isColumnHidden(2));
    EXPECT_EQ(view_->Table()->columnWidth(0), 100);
    EXPECT_EQ(view_->Table()->model()->rowCount(), 39);
}

TEST(GridKeyCodeTest, MapsTheKeysTheGridHears) {
    // The function keys run on without a gap, F1 at 112 to F12 at 123. A key without a code of its
    // own, such as A, gives 0.
    const std::pair<int, int> cases[] = {
        {Qt::Key_Delete, 46}, {Qt::Key_Insert, 45}, {Qt::Key_Return, 13}, {Qt::Key_Escape, 27},
        {Qt::Key_F1, 112},    {Qt::Key_F12, 123},   {Qt::Key_A, 0}};
    for (const auto& [key, code] : cases) EXPECT_EQ(GridView::KeyCode(key), code) << key;
}

}  // namespace
}  // namespace qz::desktop::qt
