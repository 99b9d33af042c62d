#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::store {

// The values the row behind a record holds in the fields the record changed since the row was
// read or written: a field's value is kept when the field is first changed. An update writes
// the fields whose value now differs from the row's, and nothing else.
class RowImage {
  public:
    explicit RowImage(size_t fields) : held_(fields, 0) {}

    // The record and its row agree (read or just written): changes are noted from now on.
    void Start();
    // The record has no row (cleared or new): nothing to note.
    void Stop();
    // The row's value of the field at `position` is to be kept before the field changes.
    bool Wants(size_t position) const { return tracking_ && held_[position] == 0; }
    // Keeps `rowValue` as the row's value of the field at `position`.
    void Keep(size_t position, const Variant& rowValue);
    // Positions of the fields whose value in `record` differs from the row's, ascending.
    std::vector<int> Changed(const std::vector<Variant>& record) const;

  private:
    void Forget();

    bool tracking_ = false;
    std::vector<char> held_;                     // per field position
    std::vector<std::pair<int, Variant>> kept_;  // position and the row's value
};

}  // namespace platform::store
