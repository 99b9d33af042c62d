#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::store {

// The fields of a record that may differ from the cleared record: those written since the last
// clear, the stored fields once a row was loaded, or every field once the whole record was
// replaced. A clear then assigns those fields alone.
class FieldsToClear {
  public:
    using Record = std::vector<Variant>;

    // `stored`: the positions of the stored fields among `fields`.
    FieldsToClear(size_t fields, const std::vector<int>& stored);

    void Mark(size_t position) {
        if (marked_[position] != 0) return;
        marked_[position] = 1;
        positions_.push_back(position);
    }
    void MarkStored() { storedMarked_ = true; }
    void MarkWhole() { wholeMarked_ = true; }
    // Makes `record` equal `cleared`; nothing is marked afterwards.
    void Clear(Record& record, const Record& cleared);

  private:
    const std::vector<int>* stored_;
    std::vector<char> isStored_;  // per field position
    std::vector<char> marked_;    // per field position
    std::vector<size_t> positions_;
    bool storedMarked_ = false;
    bool wholeMarked_ = false;
};

}  // namespace platform::store
