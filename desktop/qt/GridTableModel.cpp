/*
 * Presents the grid to Qt by reading texts, titles and locks from it on demand, with only the row
 * count kept here. Table columns are translated to grid columns on the way in and back again for
 * change notices. Edits run as user actions, and their outcome is what setData returns. The grid
 * must already hold its new state when a change method is called, because the views read it during
 * the notice.
 */
#include "desktop/qt/GridTableModel.h"

#include <utility>

#include "desktop/qt/QtText.h"

namespace qz::desktop::qt {

namespace {

Qt::Alignment ColumnAlignment(int alignment) {
    switch (alignment) {
        case 1:
            return Qt::AlignRight | Qt::AlignVCenter;
        case 2:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

GridTableModel::GridTableModel(platform::ui::AccpacGrid& grid, UserActions& actions,
                               QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), actions_(actions), rows_(grid.RowCount()) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : rows_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.ColumnCount();
}

int GridTableModel::GridColumn(int tableColumn) const {
    const auto& order = grid_.DisplayOrder();
    // For a display order of 2, 0, 1, table column 0 gives grid column 2. A position past the end
    // of the order stands for itself, and one outside the grid gives -1.
    if (tableColumn < 0 || tableColumn >= grid_.ColumnCount()) return -1;
    if (tableColumn < static_cast<int>(order.size()))
        return order[static_cast<std::size_t>(tableColumn)];
    return tableColumn;
}

int GridTableModel::TableColumn(int gridColumn) const {
    // Searches through GridColumn so that both directions agree, including positions the order
    // does not cover.
    for (int position = 0; position < grid_.ColumnCount(); ++position) {
        if (GridColumn(position) == gridColumn) return position;
    }
    return -1;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    const int column = GridColumn(index.column());
    // The row is checked against the grid's present count, not rows_, since a view may ask for a
    // row the grid has dropped before RowsChanged is called.
    if (!index.isValid() || column < 0 || index.row() >= grid_.RowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return ToQString(grid_.CellText(column, index.row()));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(
            ColumnAlignment(std::as_const(grid_).ColumnAt(column).alignment));
    }
    return {};
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const int column = GridColumn(section);
    return column < 0 ? QVariant() : QVariant(ToQString(grid_.ColumnTitle(column)));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    const int column = GridColumn(index.column());
    if (!index.isValid() || column < 0 || index.row() >= grid_.RowCount()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell in edit is locked to its editor, which stays the user's.
    if (std::as_const(grid_).ColumnAt(column).editable &&
        (!grid_.CellLocked(column, index.row()) || grid_.EditorOpenAt(column, index.row()))) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int column = GridColumn(index.column());
    if (role != Qt::EditRole || column < 0) return false;
    const std::string text = ToStdString(value.toString());
    const int row = index.row();
    // An unchanged text counts as done without troubling the grid. With the editor open on the
    // cell the edit is passed on even if the text is the same.
    if (!grid_.EditorOpenAt(column, row) && text == grid_.CellText(column, row)) return true;
    return actions_.Run([this, column, row, &text] { grid_.UserEditCell(column, row, text); });
}

void GridTableModel::Reload() {
    beginResetModel();
    // The count is taken between begin and end, so the views find it in place when the reset ends.
    rows_ = grid_.RowCount();
    endResetModel();
}

void GridTableModel::RowsChanged() {
    const int rows = grid_.RowCount();
    if (rows > rows_) {
        // Qt wants the first and last new row: going from 5 rows to 8 announces rows 5 to 7. An
        // equal count announces nothing.
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
        CellsChanged();
    }
}

void GridTableModel::CellsChanged() {
    // Without rows or columns there is no last cell to name in the notice.
    if (rowCount() == 0 || columnCount() == 0) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridTableModel::CellChanged(int gridColumn, int row) {
    const int column = TableColumn(gridColumn);
    // A row the view has not been told of yet is skipped; its text is read once RowsChanged adds
    // it.
    if (column < 0 || row < 0 || row >= rows_) return;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
}

}  // namespace qz::desktop::qt
