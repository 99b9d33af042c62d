#pragma once

#include <vector>

#include "platform/base/Variant.h"
#include "platform/store/Filter.h"
#include "platform/store/TableLayout.h"

namespace platform::store {

// The detail lines of a header that is not inserted yet, held in memory until the header's
// Insert writes them; browsed like the table would be.
class PendingLines {
  public:
    using Record = std::vector<Variant>;

    explicit PendingLines(const TableLayout& layout) : layout_(layout) {}

    const std::vector<Record>& Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }
    void Clear();

    // Index of the line whose fields at `positions` equal `values` (record values); -1 if none.
    int Find(const std::vector<int>& positions, const Record& values) const;
    void Add(const Record& record);
    void Replace(int index, const Record& record);
    void Erase(int index);

    // Starts a browse over copies of the lines that pass `filter`, in the order's key order,
    // from the start record's key values unless fromStart.
    void Start(const Filter& filter, int order, bool ascending, bool fromStart,
               const Record& start);
    bool Next(Record& record);

  private:
    int Compare(const std::vector<int>& positions, const Record& a, const Record& b) const;

    const TableLayout& layout_;
    std::vector<Record> lines_;
    std::vector<Record> browse_;
    size_t next_ = 0;
};

}  // namespace platform::store
