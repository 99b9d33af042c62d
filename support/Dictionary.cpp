/*
 * Stores entries in a vector in insertion order, with a hash index from a lookup text to the
 * entry's position. LookupKey turns a key of any accepted kind into that text, and the calls that
 * take a key go through it. Remove takes the key out of the index but leaves a marked gap in the
 * vector, so other positions stay valid. Positional reads and the list calls run Compact first,
 * which is why the containers are mutable and const calls may move entries.
 */
#include "support/Dictionary.h"

#include <cstdio>
#include <vector>

#include "platform/base/PlatformError.h"

namespace qz {
namespace {

using platform::PlatformError;
using platform::Variant;
using platform::VariantType;

constexpr const char* kSource = "Dictionary";

// Only A to Z are folded; the bytes of accented or other non-ASCII letters stay as they are, so
// those still compare by case in Text mode.
std::string LowerAscii(std::string text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// One lookup text per number value, whatever its kind.
std::string NumberKey(const Variant& key) {
    if (key.Type() == VariantType::kDouble) {
        double d = key.ToDouble();
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", d);
        try {
            // A double shares the "n" form of the other number kinds only if it survives the trip
            // through Decimal unchanged. If the conversion throws or loses digits, the key is "d"
            // plus 17 significant digits, enough to tell any two different doubles apart.
            platform::Decimal exact = platform::Decimal::FromDouble(d);
            if (exact.ToDouble() == d) return "n" + exact.ToString();
        } catch (const PlatformError&) {
        } catch (const std::exception&) {
        }
        return std::string("d") + buf;
    }
    return "n" + key.ToDecimal().ToString();
}

}  // namespace

void Dictionary::SetCompareMode(CompareMode mode) {
    // Stored lookup texts were built under the current mode, so a switch would leave text keys
    // that can no longer be found. Setting the same mode again is accepted at any time.
    if (Count() != 0 && mode != mode_) {
        throw PlatformError(platform::errors::kInvalidCall, kSource,
                            "The compare mode cannot change while the dictionary holds entries.");
    }
    mode_ = mode;
}

// The leading letter keeps the kinds apart: the text "5" gives "t5", while the number 5 gives a
// text starting with "n". A new kind needs a letter of its own.
std::string Dictionary::LookupKey(const Variant& key) const {
    switch (key.Type()) {
        case VariantType::kEmpty:
            return "e";
        case VariantType::kNull:
            return "z";
        case VariantType::kBool:
            return key.ToBool() ? "b1" : "b0";
        case VariantType::kInt16:
        case VariantType::kInt32:
        case VariantType::kInt64:
        case VariantType::kDouble:
        case VariantType::kDecimal:
        case VariantType::kCurrency:
            return NumberKey(key);
        case VariantType::kText:
            return "t" + (mode_ == CompareMode::Text ? LowerAscii(key.ToText()) : key.ToText());
        case VariantType::kDate:
            return "D" + std::to_string(key.ToDate());
        case VariantType::kTime:
            return "T" + std::to_string(key.ToTime());
        case VariantType::kBytes:
            return "y" + key.ToText();
        case VariantType::kObject: {
            char buf[32];
            // Objects are keyed by address, so two objects with equal content are two keys.
            std::snprintf(buf, sizeof buf, "o%p", static_cast<const void*>(key.ToObject().get()));
            return buf;
        }
        case VariantType::kArray:
            break;
    }
    throw PlatformError(platform::errors::kTypeMismatch, kSource,
                        "An array cannot be a dictionary key.");
}

bool Dictionary::Exists(const Variant& key) const { return index_.count(LookupKey(key)) != 0; }

void Dictionary::Add(const Variant& key, const Variant& item) {
    std::string lookup = LookupKey(key);
    if (index_.count(lookup) != 0) {
        throw PlatformError(kDuplicateKey, kSource,
                            "This key is already associated with an element of this collection");
    }
    // The size before push_back is the new entry's position, gaps included. The index takes a copy
    // of lookup because the next line moves it.
    index_.emplace(lookup, entries_.size());
    entries_.push_back({key, item, std::move(lookup), false});
}

Variant Dictionary::Item(const Variant& key) const {
    auto found = index_.find(LookupKey(key));
    return found == index_.end() ? Variant() : entries_[found->second].item;
}

void Dictionary::SetItem(const Variant& key, const Variant& item) {
    auto found = index_.find(LookupKey(key));
    if (found == index_.end()) {
        Add(key, item);
    } else {
        entries_[found->second].item = item;
    }
}

void Dictionary::Remove(const Variant& key) {
    auto found = index_.find(LookupKey(key));
    if (found == index_.end()) {
        throw PlatformError(kElementNotFound, kSource, "Element not found");
    }
    Entry& entry = entries_[found->second];
    // The slot stays in place so that the positions held in index_ remain right; key and item are
    // emptied at once rather than at the next Compact.
    entry.removed = true;
    entry.key = Variant();
    entry.item = Variant();
    index_.erase(found);
    ++removed_;
    // With 5 entries the limit is 5 / 2 = 2, so the third removal compacts. The entry reference
    // above must not be used after this call.
    if (removed_ > entries_.size() / 2) Compact();
}

void Dictionary::RemoveAll() {
    entries_.clear();
    index_.clear();
    // Count subtracts removed_ from the vector's size, so it must return to zero together with the
    // entries.
    removed_ = 0;
}

void Dictionary::Compact() const {
    if (removed_ == 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    // Removed keys left the index in Remove, so this only overwrites positions of keys already
    // there and inserts nothing.
    for (std::size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].lookup] = i;
    removed_ = 0;
}

const Variant& Dictionary::KeyAt(int i) const {
    Compact();
    // Without gaps, i is the vector position itself. The reference holds until the dictionary is
    // next changed; a negative i becomes a huge position and at throws.
    return entries_.at(static_cast<std::size_t>(i)).key;
}

const Variant& Dictionary::ItemAt(int i) const {
    Compact();
    return entries_.at(static_cast<std::size_t>(i)).item;
}

Variant Dictionary::Keys() const {
    Compact();
    // After Compact the vector's size equals Count(), so the loop fills exactly the slots asked
    // for.
    Variant list = Variant::NewArray(0, Count());
    auto array = list.ToArray();
    for (std::size_t i = 0; i < entries_.size(); ++i) array->items[i] = entries_[i].key;
    return list;
}

Variant Dictionary::Items() const {
    Compact();
    Variant list = Variant::NewArray(0, Count());
    auto array = list.ToArray();
    for (std::size_t i = 0; i < entries_.size(); ++i) array->items[i] = entries_[i].item;
    return list;
}

}  // namespace qz
