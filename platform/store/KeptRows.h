#pragma once

#include <vector>

#include "platform/base/Variant.h"
#include "platform/store/Database.h"

namespace platform::store {

class View;
class TableView;
struct ViewDef;

// Rows of one view's table as a browse or read found them, kept so that a view of the same
// definition on the same connection is put on one of them again instead of reading it. They
// stand for a read only while the table provably stands where it stood when they were read
// (Database::Stamp of the table, inside one transaction); the view's own update of a row keeps
// the others standing when that update wrote that row alone.
class KeptRows {
  public:
    // Drops what was kept; rows kept from now on are those of `view`'s table as it stands now.
    void Begin(View& view);
    // Keeps the view's current row, every stored field, while the table stands where Begin
    // found it (else drops every row). Nothing is kept before Begin.
    void Keep(View& view);
    // view.Read() by its current key order and key values: from the kept row with those values
    // while the table stands still, else from the database.
    bool Read(View& view);
    // view.Update(). When the record was the row as it stood with the kept rows and the update
    // wrote that row alone, the other rows still stand; otherwise every row is dropped.
    void Update(View& view);
    bool Empty() const { return count_ == 0; }

  private:
    TableView* Table(View& view) const;
    void Drop();
    // Drops the rows with the primary key of the row `table`'s record holds.
    void DropRowOf(const TableView& table);

    const ViewDef* def_ = nullptr;
    const Database* db_ = nullptr;
    Database::DataStamp stamp_;  // where the table stood when the rows were read
    // The first count_ are the rows kept; those after them keep their buffers for the next.
    std::vector<std::vector<Variant>> rows_;
    size_t count_ = 0;
};

}  // namespace platform::store
