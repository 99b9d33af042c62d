#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AnswerQueue.h"
#include "platform/ui/FileDialogService.h"

namespace platform::ui {

// Headless file dialogs: each request is recorded; answers come from a queue (a path, or
// nothing for Cancel); an empty queue cancels.
class ScriptedFileDialogs : public FileDialogService {
  public:
    std::optional<std::string> Show(const FileDialogRequest& request) override;
    void QueuePath(std::string path) { answers_.Push(std::move(path)); }
    void QueueCancel() { answers_.Push(std::nullopt); }
    const std::vector<FileDialogRequest>& Requests() const { return requests_; }

  private:
    AnswerQueue<std::optional<std::string>> answers_;
    std::vector<FileDialogRequest> requests_;
};

}  // namespace platform::ui
