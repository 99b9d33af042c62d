#pragma once

#include <functional>

class QMenu;
class QMenuBar;

namespace platform::ui {
class Container;
class Menu;
}  // namespace platform::ui

namespace qz::desktop::qt {

// Qt menus from the widget model's menu entries: captions, separators ("-"), checks, Enabled
// and Visible; an entry with entries of its own becomes a submenu. Choosing a leaf calls
// `chosen` with its entry.
using MenuChoice = std::function<void(platform::ui::Menu& entry)>;

void FillMenu(QMenu& menu, platform::ui::Menu& entry, const MenuChoice& chosen);
// The menu bar of a container: its top entries (menu entries without a parent).
void FillMenuBar(QMenuBar& bar, const platform::ui::Container& container, const MenuChoice& chosen);

}  // namespace qz::desktop::qt
