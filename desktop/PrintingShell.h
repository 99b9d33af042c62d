#pragma once

#include <ostream>
#include <string>

#include "platform/os/Shell.h"

namespace qz::desktop {

// The headless desktop's shell: starts nothing and prints every request as one JSON line
// {"type":"event","event":"ShellOpen","target":document|folder|address|program,"path":...,
// "arguments":[...]}, answering that it started. The sign-on's object handle, which the notes
// program is given, is never printed: an argument holding it prints as "(object handle)".
class PrintingShell : public platform::os::Shell {
  public:
    explicit PrintingShell(std::ostream& out) : out_(out) {}
    platform::os::ShellResult Open(const platform::os::ShellRequest& request) override;
    void SetObjectHandle(std::string handle) { objectHandle_ = std::move(handle); }

  private:
    std::ostream& out_;
    std::string objectHandle_;
};

}  // namespace qz::desktop
