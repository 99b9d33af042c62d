#pragma once

#include <QAbstractTableModel>

#include "desktop/qt/UserActions.h"
#include "platform/ui/AccpacGrid.h"

namespace qz::desktop::qt {

// The grid's cells as a Qt table model. Table columns follow the grid's display order; an
// edit goes to the grid as the user's edit of that cell. The view is told of changes in bulk:
// a reset when the columns change, the rows added or taken at the end when the row count
// changes, dataChanged for the one cell whose text changed.
class GridTableModel : public QAbstractTableModel {
  public:
    GridTableModel(platform::ui::AccpacGrid& grid, UserActions& actions, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The grid's column shown at a table column, and the other way round (-1 when none).
    int GridColumn(int tableColumn) const;
    int TableColumn(int gridColumn) const;
    // Columns changed or the grid was reset: everything is read again.
    void Reload();
    // The row count changed: rows go in or out at the end. After a removal the rows left are
    // read again, as a row may have gone from the middle.
    void RowsChanged();
    // Cell texts or locks changed.
    void CellsChanged();
    // The text of one cell changed.
    void CellChanged(int gridColumn, int row);

  private:
    platform::ui::AccpacGrid& grid_;
    UserActions& actions_;
    // The rows the view has been told of.
    int rows_ = 0;
};

}  // namespace qz::desktop::qt
