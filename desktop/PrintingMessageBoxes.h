#pragma once

#include <ostream>

#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ScriptedMessageBoxes.h"

namespace qz::desktop {

// Headless message boxes that answer as the script says (ScriptedMessageBoxes) and print each
// box with its answer as one JSON line {"type":"msgbox",...}. A scripted answer that is not
// one of the box's buttons is printed as an error line and fails the box.
class PrintingMessageBoxes : public platform::ui::MessageBoxService {
  public:
    PrintingMessageBoxes(platform::ui::ScriptedMessageBoxes& answers, std::ostream& out)
        : answers_(answers), out_(out) {}

    platform::ui::MsgResult Show(const platform::ui::MessageBoxRequest& request) override;

  private:
    platform::ui::ScriptedMessageBoxes& answers_;
    std::ostream& out_;
};

}  // namespace qz::desktop
