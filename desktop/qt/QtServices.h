#pragma once

#include "desktop/qt/DialogParent.h"
#include "desktop/qt/MessagePump.h"
#include "desktop/qt/QtFileDialogs.h"
#include "desktop/qt/QtFinders.h"
#include "desktop/qt/QtMessageBoxes.h"
#include "desktop/qt/QtModalHost.h"
#include "desktop/qt/QtPopupMenus.h"
#include "desktop/qt/UserActions.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/VirtualClock.h"

namespace qz::desktop::qt {

// The desktop's services in a real window: Qt message boxes, file dialog, popup menus, modal
// forms and finder, the message loop and timer clock driven by Qt's event loop, and the
// runner of the user's actions. Needs a QApplication; dialogs belong to Parent's window.
class QtServices {
  public:
    explicit QtServices(std::ostream& err);
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    platform::ui::UiServices& Ui() { return ui_; }
    UserActions& Actions() { return actions_; }
    DialogParent& Parent() { return parent_; }
    platform::ui::MessageLoop& Loop() { return loop_; }
    platform::ui::VirtualClock& Clock() { return clock_; }

  private:
    DialogParent parent_;
    UserActions actions_;
    QtMessageBoxes messageBoxes_;
    QtFileDialogs fileDialogs_;
    QtPopupMenus popupMenus_;
    QtModalHost modalForms_;
    QtFinders finders_;
    platform::ui::MessageLoop loop_;
    platform::ui::VirtualClock clock_;
    MessagePump pump_;
    platform::ui::UiServices ui_;
};

}  // namespace qz::desktop::qt
