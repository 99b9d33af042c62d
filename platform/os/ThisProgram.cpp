/*
 * Asks the operating system about this computer and its processes.
 */
#include "platform/os/ThisProgram.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform::os {

std::string ComputerName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

long ProcessId() { return static_cast<long>(::getpid()); }

bool ProcessRunning(long id) {
    // kill would take zero or a negative id as a process group.
    if (id <= 0) return false;
    // Signal 0 only tests for existence; a refusal such as EPERM still proves the process exists.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

}  // namespace platform::os
