#pragma once

#include <cstddef>
#include <vector>

#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "platform/store/TableLayout.h"

namespace platform::store {

// The UPDATE statements of one view's table, one per set of fields an update writes: the few
// used last stay compiled, so a view that keeps writing the same fields never compiles again.
class UpdateStatements {
  public:
    static constexpr size_t kKept = 8;

    explicit UpdateStatements(const TableLayout& layout) : layout_(layout) {}

    // A reset UPDATE setting the fields at `positions` to ?1..?n where the primary key's
    // segments equal the parameters after them.
    Statement& For(Database& db, const std::vector<int>& positions);

  private:
    struct Kept {
        std::vector<int> positions;
        Statement statement;
    };

    const TableLayout& layout_;
    std::vector<Kept> kept_;  // used last at the back
};

}  // namespace platform::store
