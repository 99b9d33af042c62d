#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Variant.h"

namespace qz {

// An ordered list of items counted from 1, each optionally under a unique text key
// (keys compare without regard to case). Failures are PlatformErrors: 457 for a repeated key,
// 5 for a missing key, 9 for an index out of range.
class Collection : public platform::Object {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    // An empty key adds the item without a key.
    void Add(const platform::Variant& item, const std::string& key = {});
    const platform::Variant& Item(int index) const;
    const platform::Variant& Item(const std::string& key) const;
    // The key the item at index was added with ("" for none).
    const std::string& KeyAt(int index) const;
    bool HasKey(const std::string& key) const;
    void Remove(int index);

  private:
    struct Entry {
        platform::Variant item;
        std::string key;
    };

    int FindKey(const std::string& key) const;
    const Entry& At(int index) const;

    std::vector<Entry> items_;
};

using CollectionPtr = std::shared_ptr<Collection>;

}  // namespace qz
