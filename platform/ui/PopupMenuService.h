#pragma once

namespace platform::ui {

class Menu;

// Shows a menu as a popup at x, y (twips, in the coordinates of the control that asks) and
// answers the entry the user chose, or nullptr when none.
class PopupMenuService {
  public:
    virtual ~PopupMenuService() = default;
    virtual Menu* ShowPopup(Menu& menu, double x, double y) = 0;
};

}  // namespace platform::ui
