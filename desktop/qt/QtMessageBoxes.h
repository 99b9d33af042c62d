#pragma once

#include "desktop/qt/DialogParent.h"
#include "platform/ui/MessageBoxService.h"

namespace qz::desktop::qt {

// Message boxes as QMessageBox: the request's text, title, icon, buttons and default button.
class QtMessageBoxes : public platform::ui::MessageBoxService {
  public:
    explicit QtMessageBoxes(const DialogParent& parent) : parent_(parent) {}

    platform::ui::MsgResult Show(const platform::ui::MessageBoxRequest& request) override;

  private:
    const DialogParent& parent_;
};

}  // namespace qz::desktop::qt
