#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/ModalFormHost.h"

namespace platform::ui {

class MessageLoop;

// Headless modal forms: each modal Show runs the next script queued for that form (what the
// user does in it); when the form is still shown afterwards it is closed as by its control
// box (Unload from the control menu), and hidden if that is cancelled.
class ScriptedModalHost : public ModalFormHost {
  public:
    using Script = std::function<void(Form&)>;

    explicit ScriptedModalHost(MessageLoop* loop = nullptr) : loop_(loop) {}
    void RunModal(Form& form) override;
    // Form names compare ignoring case.
    void Queue(const std::string& formName, Script script);
    const std::vector<std::string>& Shown() const { return shown_; }

  private:
    MessageLoop* loop_;
    std::map<std::string, std::deque<Script>> scripts_;
    std::vector<std::string> shown_;
};

}  // namespace platform::ui
