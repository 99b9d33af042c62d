/*
 * Fills a grid from a data source's current record through a map from column to field number.
 * MapColumns must run first with the source active, since the other lookups find no column until
 * then. Cell and RowAddress read the texts already in the grid, so they do not depend on the
 * source's current record.
 */
#include "screens/shiptolocations/FinderGrid.h"

#include <utility>

#include "platform/base/Text.h"
#include "platform/store/View.h"
#include "platform/ui/AccpacDataSource.h"
#include "platform/ui/AccpacGrid.h"
#include "support/GlobalsFields.h"

namespace qz {

namespace {

constexpr int kLinkButton = 2;

}  // namespace

FinderGrid::FinderGrid(platform::ui::AccpacGrid& grid, platform::ui::AccpacDataSource& source,
                       Links links)
    : grid_(grid), source_(source), links_(std::move(links)) {}

void FinderGrid::MapColumns() {
    fieldOfColumn_.clear();
    if (!source_.Active()) return;
    auto& fields = source_.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const int column = grid_.ColumnIndex(fields[i].Name());
        // A negative index means that the grid has no such column. If two fields lead to the same
        // column, the first keeps it.
        if (column < 0 || fieldOfColumn_.count(column) != 0) continue;
        fieldOfColumn_[column] = fields[i].Number();
        grid_.SetColumnTitle(column, fields[i].Description());
    }
    for (const auto& [column, field] : fieldOfColumn_) {
        if (field == links_.addressField || links_.emailFields.count(field) != 0)
            grid_.SetCustomCellButton(column, kLinkButton, nullptr);
    }
}

void FinderGrid::Clear() { grid_.SetRowCount(0); }

void FinderGrid::AddRow() {
    // The old count is the new row's zero-based index: with 3 rows, the new one is row 3.
    const int row = grid_.RowCount();
    grid_.SetRowCount(row + 1);
    for (const auto& [column, field] : fieldOfColumn_)
        grid_.SetCellText(column, row,
                          Globals::FormatFieldForDisplay(source_.Fields().ByNumber(field)));
}

int FinderGrid::ColumnOfField(int field) const {
    for (const auto& [column, bound] : fieldOfColumn_)
        if (bound == field) return column;
    return -1;
}

std::string FinderGrid::Cell(int field, int row) const {
    const int column = ColumnOfField(field);
    return column < 0 ? std::string() : grid_.CellText(column, row);
}

bool FinderGrid::IsAddressColumn(int column) const {
    const auto bound = fieldOfColumn_.find(column);
    // The lookup keeps an unmapped column from matching, even when addressField has its default of
    // 0.
    return bound != fieldOfColumn_.end() && bound->second == links_.addressField;
}

bool FinderGrid::IsEmailColumn(int column) const {
    const auto bound = fieldOfColumn_.find(column);
    return bound != fieldOfColumn_.end() && links_.emailFields.count(bound->second) != 0;
}

std::map<int, std::string> FinderGrid::RowAddress(int row) const {
    std::map<int, std::string> parts;
    for (const auto& [column, field] : fieldOfColumn_) {
        if (links_.addressFields.count(field) == 0) continue;
        // Keyed by column, which gives the column order; a blank cell stays as an empty entry.
        parts[column] =
            std::string(platform::TrimRight(grid_.CellText(column, row), platform::kSpaces));
    }
    return parts;
}

}  // namespace qz
