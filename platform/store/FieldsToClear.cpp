/*
 * Returns a record to its cleared state by resetting only the fields marked as changed. ClearLater
 * can postpone the stored fields; SettleStored, Loaded or the next Clear ends that state.
 */
#include "platform/store/FieldsToClear.h"

namespace platform::store {

namespace {

// Makes `value` the cleared value; an empty text where the cleared value is one stays as it is.
void Reset(Variant& value, const Variant& cleared) {
    const std::string* text = value.HeldText();
    if (text != nullptr && text->empty()) {
        const std::string* blank = cleared.HeldText();
        if (blank != nullptr && blank->empty()) return;
    }
    value = cleared;
}

}  // namespace

// Keeps a pointer to `stored`, so the caller's vector must outlive this object and stay unchanged.
FieldsToClear::FieldsToClear(size_t fields, const std::vector<int>& stored)
    : stored_(&stored), isStored_(fields, 0), marked_(fields, 0) {
    for (int position : stored) isStored_[static_cast<size_t>(position)] = 1;
}

void FieldsToClear::Clear(Record& record, const Record& cleared) {
    if (storedPending_) storedMarked_ = true;  // the reset left for later is due now
    if (wholeMarked_) {
        record = cleared;
    } else {
        if (storedMarked_) {
            for (int position : *stored_) {
                const auto at = static_cast<size_t>(position);
                Reset(record[at], cleared[at]);
            }
        }
        for (size_t position : positions_) {
            // Skips fields the stored pass has already reset.
            if (!storedMarked_ || isStored_[position] == 0)
                Reset(record[position], cleared[position]);
        }
    }
    Unmark();
    storedPending_ = false;
}

void FieldsToClear::ClearLater(Record& record, const Record& cleared) {
    // Postponing pays only when stored fields are due for a reset and the whole record is not.
    if (wholeMarked_ || (!storedMarked_ && !storedPending_)) {
        Clear(record, cleared);
        return;
    }
    for (size_t position : positions_) {
        if (isStored_[position] == 0) Reset(record[position], cleared[position]);
    }
    // With the marks gone, Pending answers true for every stored field until it is written again.
    Unmark();
    storedPending_ = true;
}

void FieldsToClear::ResetPending(Record& record, const Record& cleared) {
    for (int position : *stored_) {
        const auto at = static_cast<size_t>(position);
        // A marked field was written after ClearLater and holds a new value that must survive.
        if (marked_[at] == 0) Reset(record[at], cleared[at]);
    }
    storedPending_ = false;
}

void FieldsToClear::Unmark() {
    for (size_t position : positions_) marked_[position] = 0;
    positions_.clear();
    storedMarked_ = false;
    wholeMarked_ = false;
}

}  // namespace platform::store
