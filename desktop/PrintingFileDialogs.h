#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/ui/ScriptedFileDialogs.h"

namespace qz::desktop {

// The headless desktop's file dialogs: answer as the script queued (ScriptedFileDialogs: a
// "file" path, or Cancel) and print {"type":"event","event":"FileDialogShown","save":BOOL,
// "title","filter","filterIndex":N,"fileName","answer":PATH} (no "answer" for Cancel).
class PrintingFileDialogs : public platform::ui::FileDialogService {
  public:
    explicit PrintingFileDialogs(std::ostream& out) : out_(out) {}

    std::optional<std::string> Show(const platform::ui::FileDialogRequest& request) override;
    platform::ui::ScriptedFileDialogs& Answers() { return answers_; }

  private:
    platform::ui::ScriptedFileDialogs answers_;
    std::ostream& out_;
};

}  // namespace qz::desktop
