#pragma once

#include <string>
#include <vector>

namespace platform::os {

// What a shell open starts.
enum class ShellTarget {
    kDocument,  // a file, opened by the desktop's handler for its type
    kFolder,    // a folder, shown by the desktop's file manager
    kAddress,   // a web or mail address ("https://...", "mailto:...")
    kProgram,   // a program, started with the argument list
};

struct ShellRequest {
    ShellTarget target = ShellTarget::kDocument;
    std::string path;                    // file, folder, address or program
    std::vector<std::string> arguments;  // each handed over as one argument; programs only
};

// Result numbers as the platform's shell gives them: above 32 is success.
inline constexpr int kShellStarted = 42;
inline constexpr int kShellBadRequest = 0;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellAccessDenied = 5;
inline constexpr int kShellNoAssociation = 31;

struct ShellResult {
    int code = kShellStarted;
    std::string message;  // why it failed
    bool Succeeded() const { return code > 32; }
};

// Opens documents, folders, addresses and programs. Never through a command line: the path
// and every argument reach the started program as separate arguments. Passed to whoever
// needs it; SpawnShell starts things, RecordingShell only records them (tests).
class Shell {
  public:
    virtual ~Shell() = default;
    virtual ShellResult Open(const ShellRequest& request) = 0;
};

}  // namespace platform::os
