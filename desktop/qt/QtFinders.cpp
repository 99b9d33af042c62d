/*
 * Lets the user pick one record from a searchable table and returns its position in the caller's
 * rows. Each change of the search text runs Matching and refills the table, so a table row says
 * nothing about the record's position. FillTable therefore stores the original position in the
 * cells, and Choose reads it back from the selection.
 */
#include "desktop/qt/QtFinders.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/qt/QtText.h"

namespace qz::desktop::qt {

namespace {

// Item data role under which a cell keeps its record's position in the unfiltered rows.
constexpr int kRowRole = Qt::UserRole + 1;

// `shown` holds positions in `rows`. With shown = {2, 5}, table row 1 displays rows[5] and its
// cells carry 5.
void FillTable(QTableWidget& table, const std::vector<platform::ui::FinderRow>& rows,
               const std::vector<int>& shown) {
    table.clearContents();
    table.setRowCount(static_cast<int>(shown.size()));
    for (int r = 0; r < static_cast<int>(shown.size()); ++r) {
        const auto& row = rows[static_cast<std::size_t>(shown[static_cast<std::size_t>(r)])];
        for (int c = 0; c < static_cast<int>(row.display.size()) && c < table.columnCount(); ++c) {
            auto* cell = new QTableWidgetItem(ToQString(row.display[static_cast<std::size_t>(c)]));
            cell->setData(kRowRole, shown[static_cast<std::size_t>(r)]);
            // Without the editable flag a double click does not open a cell editor, and the texts
            // stay as they are.
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table.setItem(r, c, cell);
        }
    }
    // Preselects the first match, so OK can be pressed right after a search.
    if (!shown.empty()) table.selectRow(0);
}

}  // namespace

// Keeps the original order and adds a row once, however many of its texts match. An empty search
// keeps each row that has at least one text; a row without texts is not listed.
std::vector<int> QtFinders::Matching(const std::vector<platform::ui::FinderRow>& rows,
                                     const QString& search) {
    std::vector<int> kept;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        for (const auto& text : rows[static_cast<std::size_t>(i)].display) {
            if (search.isEmpty() || ToQString(text).contains(search, Qt::CaseInsensitive)) {
                kept.push_back(i);
                break;
            }
        }
    }
    return kept;
}

std::optional<int> QtFinders::Choose(const platform::ui::ViewFinder& finder,
                                     const std::vector<platform::ui::FinderRow>& rows) {
    QDialog dialog(parent_.Get());
    dialog.setWindowTitle("Finder - " + ToQString(finder.ViewID));
    auto* layout = new QVBoxLayout(&dialog);
    auto* search = new QLineEdit(&dialog);
    search->setPlaceholderText("Search");
    search->setVisible(!finder.HideSearch);
    layout->addWidget(search);
    auto* table = new QTableWidget(&dialog);
    int columns = 1;
    // The widest row sets the column count, with at least one column; shorter rows leave their
    // last cells empty.
    for (const auto& row : rows) columns = std::max(columns, static_cast<int>(row.display.size()));
    table->setColumnCount(columns);
    table->horizontalHeader()->setVisible(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    // Holding rows by reference works because the dialog, and the search box with it, ends before
    // Choose returns.
    QObject::connect(search, &QLineEdit::textChanged, [table, &rows](const QString& text) {
        FillTable(*table, rows, Matching(rows, text));
    });
    FillTable(*table, rows, Matching(rows, {}));
    dialog.resize(560, 360);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QList<QTableWidgetItem*> chosen = table->selectedItems();
    // OK with an empty table, as after a search without matches, counts as no choice.
    if (chosen.isEmpty()) return std::nullopt;
    // The cells of a row carry the same position, so the first selected one is enough.
    return chosen.front()->data(kRowRole).toInt();
}

}  // namespace qz::desktop::qt
