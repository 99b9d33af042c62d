#pragma once

#include <map>
#include <set>
#include <string>

namespace platform::ui {
class AccpacDataSource;
class AccpacGrid;
}  // namespace platform::ui

namespace qz {

// One grid of the customer and ship-to finder over its data source: the columns bound to the
// source's fields by name (headed by the fields' descriptions), rows of the fields' display
// texts, and the link columns (address, e-mail) that carry a cell button.
class FinderGrid {
  public:
    struct Links {
        int addressField = 0;         // the first address line
        std::set<int> addressFields;  // every field of the address
        std::set<int> emailFields;
    };

    FinderGrid(platform::ui::AccpacGrid& grid, platform::ui::AccpacDataSource& source, Links links);

    // Maps each column to the field of its name and heads it with the field's description; the
    // link columns get their cell button. An inactive source maps nothing.
    void MapColumns();
    void Clear();
    // Appends a row of the source's current record.
    void AddRow();
    // The text of the field's column in the row; empty when no column shows the field.
    std::string Cell(int field, int row) const;
    bool IsAddressColumn(int column) const;
    bool IsEmailColumn(int column) const;
    // The row's cells of the address columns, in column order, without trailing blanks.
    std::map<int, std::string> RowAddress(int row) const;

    platform::ui::AccpacGrid& Grid() const { return grid_; }

  private:
    int ColumnOfField(int field) const;

    platform::ui::AccpacGrid& grid_;
    platform::ui::AccpacDataSource& source_;
    Links links_;
    std::map<int, int> fieldOfColumn_;
};

}  // namespace qz
