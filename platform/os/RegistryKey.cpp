/*
 * Keeps one node of the key tree, with subkeys in a map and values in a vector searched from the
 * front. Lookups ignore case, while the first spelling is kept. A key owns its subkeys, so a
 * Child() pointer holds until that key or one above it is removed; a Value() pointer can go stale
 * at the next SetValue or RemoveValue.
 */
#include "platform/os/RegistryKey.h"

#include <algorithm>

#include "platform/os/TextCase.h"

namespace platform::os {

RegistryKey* RegistryKey::Child(std::string_view name) const {
    auto found = children_.find(AsciiUpper(name));
    return found == children_.end() ? nullptr : found->second.get();
}

RegistryKey& RegistryKey::AddChild(std::string_view name) {
    // Indexing inserts a null slot for a new name, filled at once below; an existing key keeps its
    // spelling.
    auto& slot = children_[AsciiUpper(name)];
    if (!slot) slot = std::make_unique<RegistryKey>(std::string(name));
    return *slot;
}

bool RegistryKey::RemoveChild(std::string_view name) {
    // Destroys the whole subtree without asking; callers check HasChildren() first.
    return children_.erase(AsciiUpper(name)) > 0;
}

std::vector<const RegistryKey*> RegistryKey::Children() const {
    std::vector<const RegistryKey*> list;
    list.reserve(children_.size());
    for (const auto& [upper, child] : children_) list.push_back(child.get());
    return list;
}

const RegistryValue* RegistryKey::Value(std::string_view name) const {
    auto found = std::find_if(values_.begin(), values_.end(),
                              [&](const auto& entry) { return EqualsNoCase(entry.first, name); });
    return found == values_.end() ? nullptr : &found->second;
}

void RegistryKey::SetValue(std::string_view name, RegistryValue value) {
    auto found = std::find_if(values_.begin(), values_.end(),
                              [&](const auto& entry) { return EqualsNoCase(entry.first, name); });
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace_back(std::string(name), std::move(value));
    }
}

bool RegistryKey::RemoveValue(std::string_view name) {
    auto found = std::find_if(values_.begin(), values_.end(),
                              [&](const auto& entry) { return EqualsNoCase(entry.first, name); });
    if (found == values_.end()) return false;
    values_.erase(found);
    return true;
}

}  // namespace platform::os
