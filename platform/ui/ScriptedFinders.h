#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AnswerQueue.h"
#include "platform/ui/FinderService.h"

namespace platform::ui {

// Headless finders: each finder shown is recorded with its rows; the answer is the first row
// whose first return value reads as the queued text (ignoring trailing blanks and case);
// an empty queue or a queued cancel chooses nothing. A queued text that no row returns fails
// with a PlatformError.
class ScriptedFinders : public FinderService {
  public:
    struct Shown {
        std::string viewId;
        std::vector<FinderRow> rows;
        std::optional<int> chosen;
    };

    std::optional<int> Choose(const ViewFinder& finder,
                              const std::vector<FinderRow>& rows) override;
    void QueueValue(std::string value) { answers_.Push(std::move(value)); }
    void QueueCancel() { answers_.Push(std::nullopt); }
    const std::vector<Shown>& Finders() const { return shown_; }

  private:
    AnswerQueue<std::optional<std::string>> answers_;
    std::vector<Shown> shown_;
};

}  // namespace platform::ui
