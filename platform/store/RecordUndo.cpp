/*
 * Keeps old values on a stack that Undo pops down to a mark, so an inner operation can fail alone
 * while the outer one can still be undone.
 */
#include "platform/store/RecordUndo.h"

namespace platform::store {

size_t RecordUndo::Begin() {
    ++depth_;
    return changes_.size();
}

void RecordUndo::NoteField(size_t position, const Variant& value) {
    if (depth_ > 0) changes_.push_back({position, value});
}

void RecordUndo::NoteRecord(const Record& record) {
    if (depth_ == 0) return;
    records_.push_back(record);
    changes_.push_back({kWhole, Variant()});
}

void RecordUndo::End() {
    // An enclosing operation may still fail and need these changes.
    if (--depth_ > 0) return;
    changes_.clear();
    records_.clear();
}

bool RecordUndo::Undo(size_t mark, Record& record) {
    bool whole = false;
    // Newest first: a field noted as 1, then as 2, ends at 1.
    while (changes_.size() > mark) {
        Change& change = changes_.back();
        if (change.position == kWhole) {
            // Each kWhole entry belongs to one record, in the same order.
            record = std::move(records_.back());
            records_.pop_back();
            whole = true;
        } else {
            record[change.position] = std::move(change.value);
        }
        changes_.pop_back();
    }
    End();
    return whole;
}

}  // namespace platform::store
