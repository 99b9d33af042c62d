/*
 * Ties a Qt table to the grid in both directions. Clicks, keys, edits and header changes run as
 * user actions on the grid, and property notices from the grid refresh the model, the header and
 * the current cell. Two editors are kept in step: the grid opens its own first, then Qt shows a
 * widget over the cell. Work that would disturb Qt in the middle of an event is put off to the
 * next turn of the event loop, and updating_ keeps the view's own header changes from being taken
 * for the user's.
 */
#include "desktop/qt/GridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "desktop/qt/GridCellEditor.h"
#include "desktop/qt/QtText.h"

namespace qz::desktop::qt {

namespace {

constexpr int kF1Code = 112;

// A table that passes the keys it is given to a callback before handling them, opens a cell's
// editor only when the grid opened its own editor there, and tells when an editor closes.
class KeyedTable : public QTableView {
  public:
    KeyedTable(QWidget* parent, std::function<void(QKeyEvent&)> onKey,
               std::function<bool(const QModelIndex&)> beginEdit,
               std::function<void(bool cancelled)> editorClosed)
        : QTableView(parent),
          onKey_(std::move(onKey)),
          beginEdit_(std::move(beginEdit)),
          editorClosed_(std::move(editorClosed)) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The grid hears the key before the table acts on it, so the current cell is still the one
        // the key was pressed on.
        onKey_(*event);
        QTableView::keyPressEvent(event);
    }
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        // A click on the current cell opens the editor later, through AllEditTriggers.
        const bool opens = trigger == AllEditTriggers ||
                           (trigger != SelectedClicked && (editTriggers() & trigger) != 0);
        // The grid is asked only when an editor is about to open on an editable cell and none is
        // in edit. A refusal stops here, before Qt makes a widget.
        if (opens && state() != EditingState && index.isValid() &&
            (model()->flags(index) & Qt::ItemIsEditable) && !beginEdit_(index)) {
            return false;
        }
        return QTableView::edit(index, trigger, event);
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        // The base class closes the widget first. The callback then compares with the grid, whose
        // own editor may still be open.
        QTableView::closeEditor(editor, hint);
        editorClosed_(hint == QAbstractItemDelegate::RevertModelCache);
    }

  private:
    std::function<void(QKeyEvent&)> onKey_;
    std::function<bool(const QModelIndex&)> beginEdit_;
    std::function<void(bool)> editorClosed_;
};

}  // namespace

// The callbacks capture this while the base is still being built. That works because they run on
// later events, when the members are set. The table must exist before the model, which takes it as
// parent.
GridView::GridView(platform::ui::AccpacGrid& grid, QWidget* parent, UserActions& actions)
    : ControlView(grid, new KeyedTable(
                            parent, [this](QKeyEvent& event) { OnKey(event); },
                            [this](const QModelIndex& index) { return BeginEdit(index); },
                            [this](bool cancelled) { EditorClosed(cancelled); })),
      grid_(grid),
      actions_(actions),
      table_(static_cast<QTableView*>(Widget())),
      model_(new GridTableModel(grid, actions, table_)) {
    table_->setModel(model_);
    table_->setItemDelegate(new GridCellEditor(grid, actions, *model_, table_));
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double clicks are left out of the triggers because Connect sends them to the grid as a
    // button press or a double click.
    table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::SelectedClicked);
    table_->horizontalHeader()->setSectionsMovable(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    Connect();
}

int GridView::KeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    // Relies on Qt numbering F1 to F12 in a row: F5 is four past F1 and gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kF1Code + (qtKey - Qt::Key_F1);
    return 0;
}

void GridView::Connect() {
    QObject::connect(table_, &QTableView::clicked, [this](const QModelIndex& index) {
        const int column = model_->GridColumn(index.column());
        const int row = index.row();
        actions_.Run([this, column, row] { grid_.UserClickCell(column, row); });
    });
    QObject::connect(table_, &QTableView::doubleClicked, [this](const QModelIndex& index) {
        const int column = model_->GridColumn(index.column());
        const int row = index.row();
        if (column < 0) return;
        // A cell button has no face of its own: a double click on its cell presses it.
        if (std::as_const(grid_).ColumnAt(column).buttonKind != 0) {
            actions_.Run([this, column, row] { grid_.UserClickButton(column, row); });
        } else {
            actions_.Run([this, column, row] { grid_.UserDoubleClickCell(column, row); });
        }
    });
    QHeaderView* header = table_->horizontalHeader();
    QObject::connect(header, &QHeaderView::sectionResized, [this](int section, int, int size) {
        // ApplyColumns sizes sections too, and those changes must not go back to the grid as the
        // user's.
        if (updating_) return;
        const int column = model_->GridColumn(section);
        actions_.Run([this, column, size] { grid_.UserResizeColumn(column, size); });
    });
    QObject::connect(header, &QHeaderView::sectionMoved, [this](int, int from, int to) {
        if (updating_) return;
        // The grid decides the order; the header is put back once it has.
        QTimer::singleShot(0, table_, [this, from, to] { OnColumnMoved(from, to); });
    });
}

void GridView::OnKey(QKeyEvent& event) {
    const int code = KeyCode(event.key());
    if (code == 0) return;
    const QModelIndex current = table_->currentIndex();
    // With no current cell, the key is sent for column 0 and the grid's active row.
    const int column = current.isValid() ? model_->GridColumn(current.column()) : 0;
    const int row = current.isValid() ? current.row() : grid_.ActiveRow();
    const auto modifiers = event.modifiers();
    actions_.Run([&] {
        grid_.UserKey(column, row, code, modifiers.testFlag(Qt::ShiftModifier),
                      modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier));
    });
}

// The grid opens its editor on the cell, as the screen allows; a failure refuses it.
bool GridView::BeginEdit(const QModelIndex& index) {
    const int column = model_->GridColumn(index.column());
    const int row = index.row();
    if (column < 0) return false;
    // ShowEditor comes through here for an editor the grid already has open. It must not begin a
    // second edit.
    if (grid_.EditorOpenAt(column, row)) return true;
    bool opened = false;
    actions_.Run([&] { opened = grid_.UserBeginEdit(column, row); });
    // A successful begin is not enough: by the time it returns, the grid's editor may be closed or
    // on another cell.
    return opened && grid_.EditorOpenAt(column, row);
}

// Escape cancels the grid's edit; a commit the screen refused opens the editor again.
void GridView::EditorClosed(bool cancelled) {
    // When the commit was taken and the grid closed its editor, there is nothing left to settle.
    if (!grid_.EditorOpen()) return;
    if (cancelled) {
        actions_.Run([this] { grid_.UserEndEdit(false); });
        return;
    }
    // Qt is still closing the old editor at this point, so the new one is opened after this event.
    QTimer::singleShot(0, table_, [this] { ShowEditor(); });
}

// The grid's open editor shows over its cell.
void GridView::ShowEditor() {
    if (!grid_.EditorOpen()) return;
    const auto [column, row] = grid_.EditorCell();
    const int tableColumn = model_->TableColumn(column);
    if (tableColumn < 0 || row >= model_->rowCount()) return;
    const QModelIndex cell = model_->index(row, tableColumn);
    // An editor widget already over the cell is left alone, which keeps the user's typing and
    // cursor. Otherwise edit passes through BeginEdit, which finds the grid's editor open and
    // agrees.
    if (table_->indexWidget(cell) == nullptr) table_->edit(cell);
}

void GridView::OnColumnMoved(int fromPosition, int toPosition) {
    // The grid has not reordered yet, so the old position still names the column that was dragged.
    const int column = model_->GridColumn(fromPosition);
    if (!actions_.Run([&] { grid_.UserMoveColumn(column, toPosition); })) ApplyColumns();
}

void GridView::UpdateContent(const std::string& property) {
    if (property.empty() || property == "Reset" || property == "Columns") {
        // The model is reset before the header is set up, since widths and titles are read by the
        // new columns. The reset also drops the table's current cell, so it is set again last.
        model_->Reload();
        ApplyColumns();
        ShowActiveCell();
    } else if (property == "Rows") {
        model_->RowsChanged();
        ShowActiveCell();
    } else if (property == "Cell") {
        const auto [column, row] = grid_.LastChangedCell();
        model_->CellChanged(column, row);
    } else if (property == "ActiveCell") {
        ShowActiveCell();
    } else if (property == "Editor") {
        // Deferred because the notice can come while the table is still inside its own edit call.
        QTimer::singleShot(0, table_, [this] { ShowEditor(); });
    }
}

namespace {

// Room for the header section's frame and margins beside the title's text.
constexpr int kTitlePadding = 16;

}  // namespace

void GridView::ApplyColumns() {
    updating_ = true;
    QHeaderView* header = table_->horizontalHeader();
    for (int position = 0; position < grid_.ColumnCount(); ++position) {
        // The model already delivers columns in display order, so the header must show section n
        // at position n. After a drag of section 0 to the end of three, the header reads 1, 2, 0;
        // moving position 2 to 0 restores 0, 1, 2.
        if (header->visualIndex(position) != position) {
            header->moveSection(header->visualIndex(position), position);
        }
        const auto& column = std::as_const(grid_).ColumnAt(model_->GridColumn(position));
        table_->setColumnHidden(position, !column.shown);
        // A column is never narrower than its title.
        const QString text = table_->model()->headerData(position, Qt::Horizontal).toString();
        // A width of 40.6 rounds to 41, but a title 50 pixels wide needs 50 + 16 = 66, so the
        // column gets 66.
        const int title = header->fontMetrics().horizontalAdvance(text) + kTitlePadding;
        table_->setColumnWidth(position,
                               std::max(static_cast<int>(std::lround(column.width)), title));
    }
    updating_ = false;
}

void GridView::ShowActiveCell() {
    const int row = grid_.ActiveRow();
    const int column = model_->TableColumn(grid_.ActiveColumn());
    // An active cell outside the table leaves the current cell as it was.
    if (row < 0 || row >= grid_.RowCount() || column < 0) return;
    table_->setCurrentIndex(model_->index(row, column));
}

}  // namespace qz::desktop::qt
