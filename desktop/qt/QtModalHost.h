#pragma once

#include "desktop/qt/DialogParent.h"
#include "desktop/qt/UserActions.h"
#include "platform/ui/ModalFormHost.h"

namespace qz::desktop::qt {

// Runs modal forms as dialogs (see ModalDialog); returns when the form is hidden or unloaded.
class QtModalHost : public platform::ui::ModalFormHost {
  public:
    QtModalHost(const DialogParent& parent, UserActions& actions)
        : parent_(parent), actions_(actions) {}

    void RunModal(platform::ui::Form& form) override;

  private:
    const DialogParent& parent_;
    UserActions& actions_;
};

}  // namespace qz::desktop::qt
