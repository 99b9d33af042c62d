/*
 * Wraps the item list with notifications and the Click event. Each change is made on the list
 * first, so an index it rejects throws before anything is announced.
 */
#include "platform/ui/ItemListControl.h"

#include "platform/ui/TextValue.h"

namespace platform::ui {

void ItemListControl::AddItem(const std::string& text, int index) {
    items_.Add(text, index, Key());
    Notify("List");
}

void ItemListControl::RemoveItem(int index) {
    items_.Remove(index, Key());
    Notify("List");
}

void ItemListControl::Clear() {
    items_.Clear();
    Notify("List");
}

void ItemListControl::SetListIndex(int index) {
    items_.SetListIndex(index, Key());
    Notify("ListIndex");
    // Clearing the choice with -1 raises no Click; choosing the current item again does.
    if (index >= 0) RaiseClick();
}

void ItemListControl::SetProperty(const std::string& property, const std::string& value) {
    if (LowerCase(property) == "listindex")
        SetListIndex(ParseInt(value, Key() + "." + property));
    else
        Control::SetProperty(property, value);
}

ui::Description ItemListControl::Describe() const {
    ui::Description d = Control::Describe();
    d.emplace_back("ListIndex", std::to_string(ListIndex()));
    std::string list;
    // DescribedItem is virtual, so a derived control can mark its items in the "|"-separated text.
    for (int i = 0; i < ListCount(); ++i) list += (i > 0 ? "|" : "") + DescribedItem(i);
    d.emplace_back("List", list);
    return d;
}

}  // namespace platform::ui
