/*
 * Keeps each changed field's row value once, so that Changed can leave out fields set back to it.
 */
#include "platform/store/RowImage.h"

#include <algorithm>

namespace platform::store {

void RowImage::Start() {
    Forget();
    tracking_ = true;
}

void RowImage::Stop() {
    Forget();
    tracking_ = false;
}

void RowImage::Keep(size_t position, const Variant& rowValue) {
    // Only the first value counts: 5 changed to 7 and back to 5 is no change.
    if (!Wants(position)) return;
    kept_.emplace_back(static_cast<int>(position), rowValue);
    held_[position] = 1;
}

std::vector<int> RowImage::Changed(const std::vector<Variant>& record) const {
    std::vector<int> changed;
    for (const auto& [position, rowValue] : kept_) {
        if (record[static_cast<size_t>(position)] != rowValue) changed.push_back(position);
    }
    std::sort(changed.begin(), changed.end());
    return changed;
}

void RowImage::Forget() {
    // Clears just the flags that were set, not the whole vector.
    for (const auto& entry : kept_) held_[static_cast<size_t>(entry.first)] = 0;
    kept_.clear();
}

}  // namespace platform::store
