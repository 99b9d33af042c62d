#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::store {

// The fields of a record that may differ from the cleared record: those written since the last
// clear, the stored fields once a row was loaded, or every field once the whole record was
// replaced. A clear then assigns those fields alone. A clear may leave the stored fields to be
// reset later (ClearLater): until then a stored field not written since reads as cleared
// (Pending) while the record still holds its old value, and a load of every stored field
// (Loaded) saves the reset altogether.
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
    // As Clear, but the stored fields are reset by SettleStored (or made moot by Loaded).
    void ClearLater(Record& record, const Record& cleared);
    // The field at `position` is one of the stored fields.
    bool IsStored(size_t position) const { return isStored_[position] != 0; }
    // The field reads as cleared, whatever the record holds.
    bool Pending(size_t position) const {
        return storedPending_ && isStored_[position] != 0 && marked_[position] == 0;
    }
    // Resets the stored fields ClearLater left.
    void SettleStored(Record& record, const Record& cleared) {
        if (storedPending_) ResetPending(record, cleared);
    }
    // Every stored field of the record was just loaded.
    void Loaded() {
        storedPending_ = false;
        storedMarked_ = true;
    }

  private:
    void ResetPending(Record& record, const Record& cleared);
    void Unmark();

    const std::vector<int>* stored_;
    std::vector<char> isStored_;  // per field position
    std::vector<char> marked_;    // per field position
    std::vector<size_t> positions_;
    bool storedMarked_ = false;
    bool wholeMarked_ = false;
    bool storedPending_ = false;  // the unmarked stored fields read as cleared
};

}  // namespace platform::store
