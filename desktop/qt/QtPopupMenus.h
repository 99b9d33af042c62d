#pragma once

#include "desktop/qt/DialogParent.h"
#include "platform/ui/PopupMenuService.h"

namespace qz::desktop::qt {

// Popup menus as QMenu, shown where the mouse is (the user has just clicked there).
class QtPopupMenus : public platform::ui::PopupMenuService {
  public:
    explicit QtPopupMenus(const DialogParent& parent) : parent_(parent) {}

    platform::ui::Menu* ShowPopup(platform::ui::Menu& menu, double x, double y) override;

  private:
    const DialogParent& parent_;
};

}  // namespace qz::desktop::qt
