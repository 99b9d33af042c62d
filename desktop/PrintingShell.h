#pragma once

#include <ostream>

#include "platform/os/Shell.h"

namespace qz::desktop {

// The headless desktop's shell: starts nothing and prints every request as one JSON line
// {"type":"event","event":"ShellOpen","target":document|folder|address|program,"path":...,
// "arguments":[...]}, answering that it started.
class PrintingShell : public platform::os::Shell {
  public:
    explicit PrintingShell(std::ostream& out) : out_(out) {}
    platform::os::ShellResult Open(const platform::os::ShellRequest& request) override;

  private:
    std::ostream& out_;
};

}  // namespace qz::desktop
