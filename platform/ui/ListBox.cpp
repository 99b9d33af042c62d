/*
 * Answers selection from per-item flags in multi-select mode and from ListIndex otherwise.
 */
#include "platform/ui/ListBox.h"

namespace platform::ui {

bool ListBox::Selected(int index) const {
    return multiSelect_ ? Items().Selected(index, Key()) : index == ListIndex();
}

void ListBox::SetSelected(int index, bool selected) {
    if (!multiSelect_) {
        // Selecting goes through SetListIndex and so raises Click; deselecting an item that is not
        // the chosen one does nothing.
        if (selected)
            SetListIndex(index);
        else if (index == ListIndex())
            SetListIndex(-1);
        return;
    }
    Items().SetSelected(index, selected, Key());
    Notify("Selected");
}

int ListBox::SelCount() const {
    return multiSelect_ ? Items().SelectedCount() : (ListIndex() >= 0 ? 1 : 0);
}

std::string ListBox::Text() const { return ListIndex() < 0 ? std::string() : List(ListIndex()); }

void ListBox::UserEnter(const std::string& value) {
    const int found = FindItem(value);
    if (found < 0) Refuse("has no item \"" + value + "\"");
    // Entering an item again toggles it off. The flag changes before SetListIndex, so the Click
    // raised there finds the new state.
    if (multiSelect_) SetSelected(found, !Selected(found));
    SetListIndex(found);
}

}  // namespace platform::ui
