/*
 * Keeps the items and the chosen index in step as items come and go. Methods taking an index pass
 * it through Check before touching the items, so a bad index throws and changes nothing. The
 * owner's name is handed in per call solely for the error text. Nothing here raises events; that
 * is left to the caller.
 */
#include "platform/ui/ItemList.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

void ItemList::Check(int index, const std::string& owner) const {
    if (index < 0 || index >= Count()) {
        throw PlatformError(errors::kInvalidCall, owner,
                            "List index " + std::to_string(index) + " is out of range on " + owner +
                                " (" + std::to_string(Count()) + " items).");
    }
}

int ItemList::Add(const std::string& text, int index, const std::string& owner) {
    // An index equal to Count() is allowed and appends: with 3 items, 3 is accepted, while 4 and
    // -2 go to Check, which throws.
    if (index < -1 || index > Count()) Check(index, owner);
    const int at = index < 0 ? Count() : index;
    items_.insert(items_.begin() + at, Item{text, 0, false});
    // Keeps the same item chosen: with item 2 chosen, inserting at 1 or 2 makes it 3. With nothing
    // chosen, -1 is below any position and stays.
    if (listIndex_ >= at) ++listIndex_;
    newIndex_ = at;
    return at;
}

void ItemList::Remove(int index, const std::string& owner) {
    Check(index, owner);
    items_.erase(items_.begin() + index);
    // Removing the chosen item leaves none chosen; removing one before it moves the index down, so
    // 3 becomes 2.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
}

void ItemList::Clear() {
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
}

const std::string& ItemList::Text(int index, const std::string& owner) const {
    Check(index, owner);
    return items_[static_cast<size_t>(index)].text;
}

long ItemList::ItemData(int index, const std::string& owner) const {
    Check(index, owner);
    return items_[static_cast<size_t>(index)].itemData;
}

void ItemList::SetItemData(int index, long data, const std::string& owner) {
    Check(index, owner);
    items_[static_cast<size_t>(index)].itemData = data;
}

bool ItemList::Selected(int index, const std::string& owner) const {
    Check(index, owner);
    return items_[static_cast<size_t>(index)].selected;
}

void ItemList::SetSelected(int index, bool selected, const std::string& owner) {
    Check(index, owner);
    items_[static_cast<size_t>(index)].selected = selected;
}

int ItemList::SelectedCount() const {
    int count = 0;
    // Counts the per-item flags, which are independent of listIndex_.
    for (const auto& item : items_) count += item.selected ? 1 : 0;
    return count;
}

int ItemList::FindText(const std::string& text) const {
    for (int i = 0; i < Count(); ++i) {
        if (EqualsNoCase(items_[static_cast<size_t>(i)].text, text)) return i;
    }
    return -1;
}

void ItemList::SetListIndex(int index, const std::string& owner) {
    if (index != -1) Check(index, owner);
    listIndex_ = index;
}

}  // namespace platform::ui
