/*
 * Appends a copy of each request in call order, then returns the stored result.
 */
#include "platform/os/RecordingShell.h"

namespace platform::os {

ShellResult RecordingShell::Open(const ShellRequest& request) {
    requests_.push_back(request);
    return result_;
}

}  // namespace platform::os
