/*
 * Keeps keys and items as pairs in one vector, so the order of adding is also the numbering. Keyed
 * calls go through a linear search that counts from 0 and gives -1 for no match; positional calls
 * count from 1 and are checked before 1 is subtracted.
 */
#pragma once

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"

namespace platform::sdk {

// Items in the order added, each under a key unique without regard to case; reached by key
// or by position from 1. A duplicate key fails (error 457), a missing key or position fails
// (error 5 or 9); failures name the collection and the key.
template <typename T>
class KeyedCollection {
  public:
    static constexpr long kDuplicateKey = 457;

    explicit KeyedCollection(std::string name) : name_(std::move(name)) {}

    int Count() const { return static_cast<int>(items_.size()); }

    void Add(const std::string& key, T item) {
        if (Position(key) >= 0) {
            throw PlatformError(kDuplicateKey, name_,
                                "The key \"" + key + "\" is already in " + name_ + ".");
        }
        // The vector may reallocate here, so references and iterators obtained earlier must not be
        // used after an Add.
        items_.emplace_back(key, std::move(item));
    }

    const T& Item(const std::string& key) const {
        const int at = Position(key);
        if (at < 0)
            throw PlatformError(errors::kInvalidCall, name_,
                                "There is no \"" + key + "\" in " + name_ + ".");
        return items_[static_cast<size_t>(at)].second;
    }

    // Position from 1.
    const T& Item(int position) const {
        CheckPosition(position);
        return items_[static_cast<size_t>(position - 1)].second;
    }

    const std::string& KeyAt(int position) const {
        CheckPosition(position);
        return items_[static_cast<size_t>(position - 1)].first;
    }

    bool Exists(const std::string& key) const { return Position(key) >= 0; }

    void Remove(const std::string& key) {
        const int at = Position(key);
        if (at < 0)
            throw PlatformError(errors::kInvalidCall, name_,
                                "There is no \"" + key + "\" in " + name_ + ".");
        // Later items move down one place: after removing the second of three, the former third is
        // at position 2. References to the removed item and those after it no longer hold.
        items_.erase(items_.begin() + at);
    }

    void Remove(int position) {
        CheckPosition(position);
        // Since later items are renumbered, a loop that removes several by position should run
        // from the last to the first.
        items_.erase(items_.begin() + (position - 1));
    }

    // Iteration yields read-only pairs of key and item; the collection must not be changed during
    // the loop.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    static bool SameKey(const std::string& a, const std::string& b) {
        return platform::EqualsNoCase(a, b);
    }

    int Position(const std::string& key) const {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (SameKey(items_[i].first, key)) return static_cast<int>(i);
        }
        return -1;
    }

    void CheckPosition(int position) const {
        // With no items Count() is 0, so every position is refused.
        if (position < 1 || position > Count()) {
            throw PlatformError(errors::kSubscript, name_,
                                "Position " + std::to_string(position) + " is outside " + name_ +
                                    " (" + std::to_string(Count()) + " items).");
        }
    }

    std::string name_;
    std::vector<std::pair<std::string, T>> items_;
};

}  // namespace platform::sdk
