/*
 * Keeps items in one vector in the order they were added and finds them by a position counted from
 * 1 or by a text key. Positional calls go through At, which checks the range, and key calls go
 * through FindKey, a linear search. Both work directly on items_, so there is no separate index to
 * keep in step.
 */
#include "support/Collection.h"

#include <strings.h>

#include "platform/base/PlatformError.h"

namespace qz {
namespace {

constexpr const char* kSource = "Collection";

}  // namespace

// Returns a position counted from 0, unlike the public calls. Entries without a key are skipped,
// so an empty key finds nothing.
int Collection::FindKey(const std::string& key) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].key.empty() && strcasecmp(items_[i].key.c_str(), key.c_str()) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const Collection::Entry& Collection::At(int index) const {
    if (index < 1 || index > Count()) {
        throw platform::PlatformError(platform::errors::kSubscript, kSource,
                                      "Subscript out of range");
    }
    // The reference points into items_, so a later Add or Remove can invalidate it.
    return items_[static_cast<std::size_t>(index - 1)];
}

void Collection::Add(const platform::Variant& item, const std::string& key) {
    if (!key.empty() && FindKey(key) >= 0) {
        throw platform::PlatformError(
            457, kSource, "This key is already associated with an element of this collection");
    }
    items_.push_back({item, key});
}

const platform::Variant& Collection::Item(int index) const { return At(index).item; }

const platform::Variant& Collection::Item(const std::string& key) const {
    int found = key.empty() ? -1 : FindKey(key);
    if (found < 0) {
        throw platform::PlatformError(platform::errors::kInvalidCall, kSource,
                                      "Invalid procedure call or argument");
    }
    return items_[static_cast<std::size_t>(found)].item;
}

const std::string& Collection::KeyAt(int index) const { return At(index).key; }

bool Collection::HasKey(const std::string& key) const { return !key.empty() && FindKey(key) >= 0; }

void Collection::Remove(int index) {
    // Called only for its range check, which must throw before erase gets a bad iterator.
    At(index);
    items_.erase(items_.begin() + (index - 1));
}

}  // namespace qz
