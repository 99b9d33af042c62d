/*
 * Records each request, then answers it from the queue.
 */
#include "platform/ui/ScriptedFileDialogs.h"

namespace platform::ui {

std::optional<std::string> ScriptedFileDialogs::Show(const FileDialogRequest& request) {
    requests_.push_back(request);
    // An empty queue and a queued cancel both give nullopt.
    return answers_.Next().value_or(std::nullopt);
}

}  // namespace platform::ui
