#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/CustomizeBoxService.h"
#include "platform/ui/AnswerQueue.h"

namespace platform::sdk {

// The Customize box headless: each showing is recorded; answers come from a queue of
// profiles (or cancels); an empty queue cancels.
class ScriptedCustomizeBox : public CustomizeBoxService {
  public:
    struct Shown {
        std::vector<std::string> controlKeys;
        std::string workingProfile;
    };

    std::optional<std::string> Run(const std::vector<std::string>& controlKeys,
                                   const std::string& workingProfile) override {
        shown_.push_back({controlKeys, workingProfile});
        return answers_.Next().value_or(std::nullopt);
    }
    void QueueProfile(std::string profile) { answers_.Push(std::move(profile)); }
    void QueueCancel() { answers_.Push(std::nullopt); }
    const std::vector<Shown>& Boxes() const { return shown_; }

  private:
    ui::AnswerQueue<std::optional<std::string>> answers_;
    std::vector<Shown> shown_;
};

}  // namespace platform::sdk
