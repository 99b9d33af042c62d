#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::store {

// What an operation on a record (a verified put, a write) changed, so that the record can be
// put back when the operation fails: the old value of each field it changed, or the whole
// record before the operation replaced it. Operations nest; outside any, nothing is noted.
class RecordUndo {
  public:
    using Record = std::vector<Variant>;

    // Starts an operation; the mark is what End and Undo take.
    size_t Begin();
    bool Active() const { return depth_ > 0; }
    // The field at `position` is about to change from `value`.
    void NoteField(size_t position, const Variant& value);
    // The whole record is about to be replaced.
    void NoteRecord(const Record& record);
    // The innermost operation succeeded.
    void End();
    // The operation begun at `mark` failed: the record as it was then. True when a whole record
    // was put back.
    bool Undo(size_t mark, Record& record);

  private:
    struct Change {
        size_t position;  // kWhole for a whole record
        Variant value;
    };
    static constexpr size_t kWhole = static_cast<size_t>(-1);

    int depth_ = 0;
    std::vector<Change> changes_;
    std::vector<Record> records_;  // the whole records noted, in order
};

}  // namespace platform::store
