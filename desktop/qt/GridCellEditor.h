#pragma once

#include <QStyledItemDelegate>

#include "desktop/qt/UserActions.h"
#include "platform/ui/AccpacGrid.h"

namespace qz::desktop::qt {

class GridTableModel;

// The editor of a grid cell: a line edit holding the grid's editor text and, when the screen
// set up a finder, a finder button beside it that presses the grid editor's finder.
class GridCellEditor : public QStyledItemDelegate {
  public:
    GridCellEditor(platform::ui::AccpacGrid& grid, UserActions& actions, GridTableModel& model,
                   QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  private:
    platform::ui::AccpacGrid& grid_;
    UserActions& actions_;
    GridTableModel& model_;
};

}  // namespace qz::desktop::qt
