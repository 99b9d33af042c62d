#include "platform/os/ThisProgram.h"

#include <unistd.h>

namespace platform::os {

std::string ComputerName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

long ProcessId() { return static_cast<long>(::getpid()); }

}  // namespace platform::os
