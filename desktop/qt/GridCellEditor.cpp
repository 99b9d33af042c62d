/*
 * Edits a grid cell through a small frame with a line edit, keeping Qt's editor in step with the
 * editor the grid has open. The grid's editor should be open before Qt asks for a widget, as the
 * finder button is decided at that moment. Text then flows from the grid into the line edit, and
 * on commit through the table model back to the grid.
 */
#include "desktop/qt/GridCellEditor.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "desktop/qt/GridTableModel.h"
#include "desktop/qt/QtText.h"

namespace qz::desktop::qt {

GridCellEditor::GridCellEditor(platform::ui::AccpacGrid& grid, UserActions& actions,
                               GridTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid), actions_(actions), model_(model) {}

QWidget* GridCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
    auto* frame = new QWidget(parent);
    frame->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* line = new QLineEdit(frame);
    line->setObjectName("cellText");
    layout->addWidget(line);
    // Focus given to the frame lands in the line edit, so the user can type at once.
    frame->setFocusProxy(line);
    if (grid_.EditorOpen() && grid_.Editor().ViewFinderButton()) {
        auto* finder = new QToolButton(frame);
        finder->setObjectName("cellFinder");
        finder->setText("...");
        // Taking the focus would make the line edit lose it, and the view may then close the
        // editor before the click is handled.
        finder->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(finder);
        QObject::connect(finder, &QToolButton::clicked, frame, [this, line] {
            actions_.Run([this, line] {
                // What the user typed goes to the grid first, so the finder is pressed with the
                // current text in the editor.
                grid_.UserTypeInEditor(ToStdString(line->text()));
                grid_.UserPressEditorFinder();
            });
            // The press can end the edit, so the editor is asked for its text only while still
            // open.
            if (grid_.EditorOpen()) line->setText(ToQString(grid_.Editor().Text()));
        });
    }
    return frame;
}

void GridCellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = editor->findChild<QLineEdit*>("cellText");
    if (line == nullptr) return;
    const int column = model_.GridColumn(index.column());
    // The open editor's text wins over the cell's, as it may hold typing not yet stored in the
    // cell.
    line->setText(grid_.EditorOpenAt(column, index.row()) ? ToQString(grid_.Editor().Text())
                                                          : index.data(Qt::EditRole).toString());
}

void GridCellEditor::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    if (auto* line = editor->findChild<QLineEdit*>("cellText"))
        model->setData(index, line->text(), Qt::EditRole);
}

void GridCellEditor::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

}  // namespace qz::desktop::qt
