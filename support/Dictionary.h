#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Variant.h"

namespace qz {

// How a Dictionary compares text keys.
enum class CompareMode { Binary = 0, Text = 1 };

// The scripting dictionary: unique keys, each with one item, enumerated in insertion order.
// Keys of different kinds are different keys (the number 5 and the text "5"); numbers of any
// kind with the same value are one key. Text keys compare by CompareMode (Text ignores case).
// Failures are PlatformErrors: 457 for a repeated key, 32811 for a missing key on Remove,
// 5 for a CompareMode change while the dictionary holds entries, 13 for an array key.
class Dictionary : public platform::Object {
  public:
    static constexpr long kDuplicateKey = 457;
    static constexpr long kElementNotFound = 32811;

    Dictionary() = default;
    explicit Dictionary(CompareMode mode) : mode_(mode) {}

    CompareMode GetCompareMode() const { return mode_; }
    void SetCompareMode(CompareMode mode);

    int Count() const { return static_cast<int>(entries_.size() - removed_); }
    bool Exists(const platform::Variant& key) const;
    void Add(const platform::Variant& key, const platform::Variant& item);
    // The key's item; an empty value when the key is missing (nothing is added).
    platform::Variant Item(const platform::Variant& key) const;
    // Sets the key's item, adding the key at the end when it is missing.
    void SetItem(const platform::Variant& key, const platform::Variant& item);
    void Remove(const platform::Variant& key);
    void RemoveAll();
    // Keys and items as lists counted from 0, in enumeration order.
    platform::Variant Keys() const;
    platform::Variant Items() const;
    // Entry i (from 0) in enumeration order; i must lie within 0..Count()-1.
    const platform::Variant& KeyAt(int i) const;
    const platform::Variant& ItemAt(int i) const;

  private:
    struct Entry {
        platform::Variant key;
        platform::Variant item;
        std::string lookup;
        bool removed = false;
    };

    std::string LookupKey(const platform::Variant& key) const;
    // Drops the removed entries and renumbers the index; entries keep their order.
    void Compact() const;

    CompareMode mode_ = CompareMode::Binary;
    // Remove only marks its entry; the marks go at the next positional access, or once they
    // outnumber the entries still held.
    mutable std::vector<Entry> entries_;
    mutable std::unordered_map<std::string, std::size_t> index_;
    mutable std::size_t removed_ = 0;
};

using DictionaryPtr = std::shared_ptr<Dictionary>;

}  // namespace qz
