#pragma once

#include <string>

namespace platform::erp {

enum class MessageIcon { Information, Warning, Error };

// Where the platform shows a message box: implemented by the widget model's message-box
// service (scripted when headless).
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::string& text, const std::string& title,
                             MessageIcon icon) = 0;
};

}  // namespace platform::erp
