/*
 * Links each menu entry to its parent by a pointer set at construction and finds children by
 * searching the owner's controls.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Container.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

Menu::Menu(std::string name, int index, Menu* parent)
    : Control("Menu", std::move(name), index), parent_(parent) {}

std::vector<Menu*> Menu::Entries() const {
    std::vector<Menu*> result;
    // An entry not yet in a container has nothing to search, so it reports no children.
    if (Owner() == nullptr) return result;
    for (Control* control : Owner()->Controls()) {
        auto* menu = dynamic_cast<Menu*>(control);
        // Matches direct children only; deeper levels need Entries called on each child.
        if (menu != nullptr && menu->parent_ == this) result.push_back(menu);
    }
    return result;
}

void Menu::UserClick() {
    if (IsSeparator()) Refuse("is a separator");
    RaiseClick();
}

Description Menu::Describe() const {
    Description d = Control::Describe();
    d.emplace_back("Checked", BoolText(checked_));
    if (parent_ != nullptr) d.emplace_back("Parent", parent_->Key());
    return d;
}

}  // namespace platform::ui
