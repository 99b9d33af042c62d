#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/os/Shell.h"

namespace platform::os {

// Starts programs with posix_spawn and an argument vector; documents, folders and addresses
// go to the desktop's opener (xdg-open unless told otherwise) as its single argument. Checks
// first what it can: a document or folder must exist (its absolute path is handed over, so it
// never reads as an option), an address must begin with a scheme, arguments go to programs
// only. Success means the program started; what it does afterwards is not watched.
class SpawnShell : public Shell {
  public:
    explicit SpawnShell(std::string opener = "xdg-open");
    ~SpawnShell() override;
    SpawnShell(const SpawnShell&) = delete;
    SpawnShell& operator=(const SpawnShell&) = delete;

    ShellResult Open(const ShellRequest& request) override;

  private:
    ShellResult Spawn(const std::vector<std::string>& argv);
    void ReapFinished();

    std::string opener_;
    std::vector<pid_t> children_;
};

}  // namespace platform::os
