#include "support/modCollectionAndDictionaries.h"

#include <map>
#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/erp/Locale.h"
#include "support/GlobalsFormat.h"
#include "support/modQSortInPlace.h"

namespace qz::modCollectionAndDictionaries {
namespace {

using platform::Variant;
using platform::VariantType;

Variant ListOf(std::vector<Variant> items, int lowerBound) {
    Variant list = Variant::NewArray(lowerBound, 0);
    list.ToArray()->items = std::move(items);
    return list;
}

bool IsComplex(const Variant& value) { return value.IsArray() || value.IsObject(); }

// The item's text turned back into the kind it had.
Variant FromText(const std::string& text, VariantType kind) {
    Variant t(text);
    switch (kind) {
        case VariantType::kInt16:
            return Variant(t.ToInt16());
        case VariantType::kInt32:
            return Variant(t.ToInt32());
        case VariantType::kInt64:
            return Variant(t.ToInt64());
        case VariantType::kDouble:
            return Variant(t.ToDouble());
        case VariantType::kCurrency:
            return Variant(t.ToCurrency());
        case VariantType::kDecimal:
            return Variant(t.ToDecimal());
        case VariantType::kDate:
            return Variant::FromDate(platform::erp::Locale::Default().ParseDate(text).value_or(0));
        case VariantType::kBool:
            return Variant(t.ToBool());
        default:
            return t;
    }
}

void SortByKey(DictionaryPtr& dictionary, bool descending, int compareMode,
               platform::ui::MessageBoxService* alerts) {
    Variant keys = dictionary->Keys();
    modQSortInPlace::QSortInPlace(keys, -1, -1, descending, compareMode, false, alerts);
    auto sorted = std::make_shared<Dictionary>();
    for (const Variant& key : keys.ToArray()->items) {
        sorted->Add(Variant(Globals::DefaultText(key)), dictionary->Item(key));
    }
    dictionary = sorted;
}

void SortByItem(DictionaryPtr& dictionary, bool descending,
                platform::ui::MessageBoxService* alerts) {
    std::vector<Variant> texts;
    std::map<std::string, VariantType> kinds;
    for (int i = 0; i < dictionary->Count(); ++i) {
        if (IsComplex(dictionary->ItemAt(i))) return;
        std::string keyText = Globals::DefaultText(dictionary->KeyAt(i));
        texts.emplace_back(dictionary->ItemAt(i).ToText() + std::string(1, '\0') + keyText);
        kinds[keyText] = dictionary->ItemAt(i).Type();
    }
    Variant list = ListOf(std::move(texts), 0);
    modQSortInPlace::QSortInPlace(list, -1, -1, descending, 1, false, alerts);
    auto sorted = std::make_shared<Dictionary>();
    for (const Variant& entry : list.ToArray()->items) {
        std::string text = entry.ToText();
        std::size_t cut = text.rfind('\0');
        std::string keyText = text.substr(cut + 1);
        sorted->Add(Variant(keyText), FromText(text.substr(0, cut), kinds[keyText]));
    }
    dictionary = sorted;
}

// The cells of a row of a two-dimensional list; nullptr when the element is no row.
const std::vector<Variant>* RowCells(const Variant& element) {
    return element.IsArray() ? &element.ToArray()->items : nullptr;
}

bool IsListOfRows(const Variant& list) {
    const auto& items = list.ToArray()->items;
    if (items.empty()) return false;
    for (const Variant& element : items) {
        if (RowCells(element) == nullptr || RowCells(element)->size() < 2) return false;
    }
    return true;
}

}  // namespace

void SortDictionary(DictionaryPtr& dictionary, bool sortByKey, bool descending, int compareMode,
                    platform::ui::MessageBoxService* alerts) {
    if (!dictionary || dictionary->Count() < 2) return;
    if (sortByKey) {
        SortByKey(dictionary, descending, compareMode, alerts);
    } else {
        SortByItem(dictionary, descending, alerts);
    }
}

void SortCollection(CollectionPtr& collection, bool descending, int compareMode,
                    platform::ui::MessageBoxService* alerts) {
    if (!collection || collection->Count() < 2 || (compareMode != 0 && compareMode != 1)) return;
    std::vector<Variant> items;
    for (int i = 1; i <= collection->Count(); ++i) {
        if (IsComplex(collection->Item(i))) return;
        items.push_back(collection->Item(i));
    }
    Variant list = ListOf(std::move(items), 1);
    modQSortInPlace::QSortInPlace(list, -1, -1, descending, 1, false, alerts);
    auto sorted = std::make_shared<Collection>();
    for (const Variant& item : list.ToArray()->items) sorted->Add(item);
    collection = sorted;
}

bool CollectionToArray(const Collection* collection, Variant& list) {
    if (collection == nullptr || collection->Count() == 0) return false;
    std::vector<Variant> items;
    for (int i = 1; i <= collection->Count(); ++i) items.push_back(collection->Item(i));
    list = ListOf(std::move(items), 1);
    return true;
}

bool ArrayToCollection(const Variant& list, Collection& collection) {
    if (!list.IsArray()) return false;
    try {
        bool rows = IsListOfRows(list);
        for (const Variant& element : list.ToArray()->items) {
            if (!rows) {
                collection.Add(element);
                continue;
            }
            const auto& cells = *RowCells(element);
            std::string key = cells[1].IsNull() ? std::string() : cells[1].ToText();
            collection.Add(cells[0],
                           key.find_first_not_of(' ') == std::string::npos ? std::string() : key);
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool ArrayToDictionary(const Variant& list, Dictionary& dictionary) {
    if (!list.IsArray() || !IsListOfRows(list)) return false;
    try {
        for (const Variant& row : list.ToArray()->items)
            dictionary.Add((*RowCells(row))[0], (*RowCells(row))[1]);
        return true;
    } catch (...) {
        return false;
    }
}

bool DictionaryToArray(const Dictionary* dictionary, Variant& list) {
    if (dictionary == nullptr || dictionary->Count() == 0) return false;
    std::vector<Variant> rows;
    for (int i = 0; i < dictionary->Count(); ++i)
        rows.push_back(ListOf({dictionary->KeyAt(i), dictionary->ItemAt(i)}, 0));
    list = ListOf(std::move(rows), 0);
    return true;
}

bool DictionaryToCollection(const Dictionary* dictionary, CollectionPtr& collection, bool append,
                            bool stopOnError) {
    if (dictionary == nullptr) return false;
    if (!append || !collection) collection = std::make_shared<Collection>();
    for (int i = 0; i < dictionary->Count(); ++i) {
        try {
            collection->Add(dictionary->ItemAt(i), Globals::DefaultText(dictionary->KeyAt(i)));
        } catch (...) {
            if (stopOnError) return false;
        }
    }
    return true;
}

bool CollectionKeyExists(const Collection* collection, const std::string& key) {
    return collection != nullptr && collection->HasKey(key);
}

}  // namespace qz::modCollectionAndDictionaries
