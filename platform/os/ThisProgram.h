#pragma once

#include <string>

namespace platform::os {

// Who is running: the computer's network name ("" when it cannot be told) and this process's id.
std::string ComputerName();
long ProcessId();
// Whether a process of this computer with that id is running (true when it cannot be told).
bool ProcessRunning(long id);

}  // namespace platform::os
