/*
 * Holds columns, items and one selected index, with -1 for none. Changes notify after the data is
 * updated, and user input is resolved to an index and passed to Select, the one place that raises
 * ItemClick.
 */
#include "platform/ui/ListView.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

void ListView::AddColumn(const std::string& text, double width) {
    columns_.push_back({text, width});
    Notify("Columns");
}

int ListView::AddItem(const std::string& key, const std::string& text,
                      std::vector<std::string> subItems) {
    items_.push_back({key, text, std::move(subItems), false});
    Notify("Items");
    return Count() - 1;
}

void ListView::ClearItems() {
    items_.clear();
    selected_ = -1;
    Notify("Items");
}

const ListView::Item& ListView::ItemAt(int index) const {
    if (index < 0 || index >= Count()) {
        throw PlatformError(errors::kSubscript, Key(),
                            "Item " + std::to_string(index) + " does not exist in " + Key() + ".");
    }
    return items_[static_cast<size_t>(index)];
}

ListView::Item& ListView::ItemAt(int index) {
    // Shares the range check of the const overload; casting const away is valid because this
    // object is not const here.
    return const_cast<Item&>(static_cast<const ListView&>(*this).ItemAt(index));
}

void ListView::Select(int index) {
    // Called just for its range check, so a bad index throws before the selection changes.
    if (index != -1) ItemAt(index);
    selected_ = index;
    Notify("SelectedItem");
    if (index >= 0 && OnItemClick) OnItemClick(index);
}

std::string ListView::Text() const {
    return selected_ < 0 ? std::string() : ItemAt(selected_).text;
}

void ListView::UserEnter(const std::string& value) {
    // Keys are tried on all items before any text, and match case-sensitively. If item 0 has the
    // text "A1" and item 1 the key "A1", entering "A1" selects item 1, but "a1" selects item 0.
    for (int i = 0; i < Count(); ++i) {
        if (!items_[static_cast<size_t>(i)].key.empty() &&
            items_[static_cast<size_t>(i)].key == value)
            return Select(i);
    }
    for (int i = 0; i < Count(); ++i) {
        if (EqualsNoCase(items_[static_cast<size_t>(i)].text, value)) return Select(i);
    }
    Refuse("has no item \"" + value + "\"");
}

Description ListView::Describe() const {
    Description d = Control::Describe();
    d.emplace_back("SelectedIndex", std::to_string(selected_));
    d.emplace_back("Items", std::to_string(items_.size()));
    return d;
}

}  // namespace platform::ui
