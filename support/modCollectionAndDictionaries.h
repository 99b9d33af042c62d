#pragma once

#include "platform/base/Variant.h"
#include "support/Collection.h"
#include "support/Dictionary.h"

namespace platform::ui {
class MessageBoxService;
}

// Sorting of dictionaries and collections and conversions between them and arrays. A
// two-dimensional list here is an array of rows, each row an array of cells.
namespace qz::modCollectionAndDictionaries {

// Replaces dictionary with a new one holding the same entries sorted by key (keys become their
// texts) or by item (items compare as texts without regard to case, equal items by key; each
// item keeps its kind). Nothing happens for a missing dictionary or fewer than 2 entries, nor
// when sorting by item and an item is an object or array. Raises what the sort raises, and 457
// when two keys have the same text.
void SortDictionary(DictionaryPtr& dictionary, bool sortByKey, bool descending, int compareMode,
                    platform::ui::MessageBoxService* alerts = nullptr);
// Replaces collection with a new one (without keys) holding its items sorted as texts; nothing
// for fewer than 2 items, a compareMode other than 0 and 1, or an object or array item.
void SortCollection(CollectionPtr& collection, bool descending, int compareMode,
                    platform::ui::MessageBoxService* alerts = nullptr);

// list becomes an array counted from 1 with the collection's items; false when it is missing or
// empty.
bool CollectionToArray(const Collection* collection, platform::Variant& list);
// A list of rows (item, key) adds each row's item under its key (a blank key adds none); any other
// one-dimensional list adds every element. False for no array or on a failure.
bool ArrayToCollection(const platform::Variant& list, Collection& collection);
// A list of rows adds one entry per row from its first two cells (key, item); false otherwise or
// on a failure such as a repeated key.
bool ArrayToDictionary(const platform::Variant& list, Dictionary& dictionary);
// list becomes Count rows of (key, item), counted from 0; false for a missing or empty dictionary.
bool DictionaryToArray(const Dictionary* dictionary, platform::Variant& list);
// Adds every item under its key's text (to a new collection unless append); a failed add is
// skipped, or ends the copy with false when stopOnError. False for a missing dictionary.
bool DictionaryToCollection(const Dictionary* dictionary, CollectionPtr& collection, bool append,
                            bool stopOnError);
bool CollectionKeyExists(const Collection* collection, const std::string& key);

}  // namespace qz::modCollectionAndDictionaries
