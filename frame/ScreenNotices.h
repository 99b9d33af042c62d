#pragma once

#include <string>

#include "platform/base/PlatformError.h"
#include "platform/ui/MessageBoxService.h"

namespace platform::ui {
struct UiServices;
}

namespace qz {

class ScreenEvents;

// What a screen control tells the outside: the container's events (through the sink the
// container set; none until then) and the message boxes of the desktop. Failures of the sink
// are dropped; a box without a message-box service answers OK.
class ScreenNotices {
  public:
    ScreenNotices(std::string source, platform::ui::UiServices* ui);

    void SetSink(ScreenEvents* sink) { sink_ = sink; }
    ScreenEvents* Sink() const { return sink_; }

    // Runs event on the sink, if any; its failure is dropped.
    template <typename F>
    void Raise(F&& event) {
        if (sink_ != nullptr) platform::GuardedStep(source_, [&] { event(*sink_); });
    }
    void PropertyChanged(const std::string& propertyName);
    void CloseSplashScreen();
    platform::ui::MsgResult ShowBox(const std::string& text, const std::string& title,
                                    platform::ui::MsgIcon icon, bool helpButton = false,
                                    long helpContext = 0, const std::string& helpFile = {});

  private:
    std::string source_;
    platform::ui::UiServices* ui_;
    ScreenEvents* sink_ = nullptr;
};

}  // namespace qz
