#pragma once

#include "platform/erp/MessageSink.h"
#include "platform/ui/MessageBoxService.h"

namespace platform::ui {

// Lets the platform's session show its message boxes through the desktop's message-box
// service (OK button, icon by the message's kind).
class MessageBoxSink : public erp::MessageSink {
  public:
    explicit MessageBoxSink(MessageBoxService& boxes) : boxes_(&boxes) {}
    void ShowMessage(const std::string& text, const std::string& title,
                     erp::MessageIcon icon) override;

  private:
    MessageBoxService* boxes_;
};

}  // namespace platform::ui
