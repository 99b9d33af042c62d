#pragma once

#include <ostream>

#include "platform/ui/ScriptedModalHost.h"

namespace qz::desktop {

// The headless desktop's modal forms: prints {"type":"event","event":"FormShown","form":NAME,
// "caption":...} when a form is shown modally, plays the block the script queued for it
// (ScriptedModalHost: a form still shown afterwards is closed as from its control box) and
// prints {"type":"event","event":"FormClosed","form":NAME,"unloaded":BOOL}.
class PrintingModalHost : public platform::ui::ModalFormHost {
  public:
    PrintingModalHost(platform::ui::MessageLoop& loop, std::ostream& out)
        : scripts_(&loop), out_(out) {}

    void RunModal(platform::ui::Form& form) override;
    void Queue(const std::string& formName, platform::ui::ScriptedModalHost::Script script) {
        scripts_.Queue(formName, std::move(script));
    }

  private:
    platform::ui::ScriptedModalHost scripts_;
    std::ostream& out_;
};

}  // namespace qz::desktop
