#pragma once

#include <vector>

#include "platform/os/Shell.h"

namespace platform::os {

// A shell that starts nothing: it keeps every request and answers with a set result
// (success unless told otherwise). For tests and for headless runs.
class RecordingShell : public Shell {
  public:
    ShellResult Open(const ShellRequest& request) override;

    const std::vector<ShellRequest>& Requests() const { return requests_; }
    void SetResult(ShellResult result) { result_ = std::move(result); }
    void Clear() { requests_.clear(); }

  private:
    std::vector<ShellRequest> requests_;
    ShellResult result_;
};

}  // namespace platform::os
