#pragma once

#include <span>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/store/Filter.h"
#include "platform/store/TableLayout.h"

namespace platform::store {

// The detail lines of a header that is not inserted yet, held in memory until the header's
// Insert writes them; browsed like the table would be. The lines are kept in the order of the
// primary key, so that finding a line by that key and browsing in that order read no more
// lines than they return. The lines' storage serves again after Clear.
class PendingLines {
  public:
    using Record = std::vector<Variant>;

    explicit PendingLines(const TableLayout& layout) : layout_(layout) {}

    // In primary-key order.
    std::span<const Record> Lines() const { return {lines_.data(), count_}; }
    bool Empty() const { return count_ == 0; }
    void Clear();

    // Index of the line whose fields at `positions` equal `values` (record values); -1 if none.
    int Find(const std::vector<int>& positions, const Record& values) const;
    // The highest value of the primary key's last segment among the lines (none: empty).
    Variant HighestLastSegment() const;
    void Add(const Record& record);
    void Replace(int index, const Record& record);
    void Erase(int index);

    // Starts a browse of the lines that pass `filter`, in the order's key order, from the start
    // record's key values unless fromStart. The primary order walks the lines themselves (a
    // line changed during the browse is seen as it is then); another order walks copies.
    void Start(Filter filter, int order, bool ascending, bool fromStart, const Record& start);
    bool Next(Record& record);

  private:
    int Compare(const std::vector<int>& positions, const Record& a, const Record& b) const;
    // The index of the first line whose primary key is not below (`after`: is above) the key
    // of `values`.
    size_t Bound(const Record& values, bool after) const;
    bool NextInKeyOrder(Record& record);
    size_t WalkFrom();
    bool TiedWithNeighbour() const;
    void KeepKey(const Record& line);
    // The lines are about to change: a walk takes the key of the line it returned last.
    void Changing();
    void StartCopies(const Filter& filter, int order, bool ascending, bool fromStart,
                     const Record& start);

    const TableLayout& layout_;
    std::vector<Record> lines_;  // the first count_ are the lines, the rest spare storage
    size_t count_ = 0;
    // A browse in primary-key order: the filter, and the key it goes on from (the primary key's
    // fields of a record).
    bool walking_ = false;
    Filter filter_;
    bool ascending_ = true;
    bool fromEdge_ = true;  // nothing returned yet and no start key: from the first or last line
    bool inclusive_ = true;
    Record from_;
    // The line returned last is at lastIndex_ and no line changed since: its key is taken
    // into from_ only when the lines change.
    bool atLine_ = false;
    size_t lastIndex_ = 0;
    // A browse in another order: copies of the lines in that order.
    std::vector<Record> browse_;
    size_t next_ = 0;
};

}  // namespace platform::store
