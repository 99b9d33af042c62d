#pragma once

#include <vector>

#include "platform/ui/AnswerQueue.h"
#include "platform/ui/MessageBoxService.h"

namespace platform::ui {

// Headless message boxes: every box is recorded with its answer; answers come from a queue,
// or, when the queue is empty, from the box's default button.
class ScriptedMessageBoxes : public MessageBoxService {
  public:
    struct Shown {
        MessageBoxRequest request;
        MsgResult answer;
    };

    MsgResult Show(const MessageBoxRequest& request) override;
    // The next box answers `result`; a result that is not one of that box's buttons fails
    // the box's Show with a PlatformError.
    void Queue(MsgResult result) { answers_.Push(result); }
    int Pending() const { return answers_.Size(); }
    const std::vector<Shown>& Boxes() const { return boxes_; }
    void Clear() {
        boxes_.clear();
        answers_.Clear();
    }

  private:
    AnswerQueue<MsgResult> answers_;
    std::vector<Shown> boxes_;
};

}  // namespace platform::ui
