#pragma once

#include <string>

namespace platform::os {

// Who is running: the computer's network name ("" when it cannot be told) and this process's id.
std::string ComputerName();
long ProcessId();

}  // namespace platform::os
