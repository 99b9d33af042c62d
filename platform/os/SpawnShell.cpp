/*
 * Turns a request into an argument vector and starts it as a child process without waiting for it
 * to end. Open checks the request, chooses the opener or the program itself as argv[0] and hands
 * over to Spawn, which translates a failed start into a shell code. The pid of each started child
 * is kept in children_ until ReapFinished finds that the child has ended. Reaping runs at the
 * start of every Open and in the destructor, so ended children do not pile up as zombies while
 * requests keep coming.
 */
#include "platform/os/SpawnShell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/os/FileSystem.h"

extern char** environ;

namespace platform::os {

namespace {

ShellResult Failure(int code, std::string message) { return ShellResult{code, std::move(message)}; }

// Wants a letter first, then letters, digits, '+', '-' or '.' up to the first colon: "mailto:x"
// passes, ":x" and "1a:x" fail. The casts are needed because the ctype functions are undefined for
// negative char values.
bool HasScheme(const std::string& address) {
    std::size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (std::isalpha(static_cast<unsigned char>(address[0])) == 0) return false;
    return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' ||
                                  c == '-' || c == '.';
                       });
}

// Falls back to the path as given when the absolute one cannot be worked out, so the caller still
// has something to open.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

}  // namespace

SpawnShell::SpawnShell(std::string opener) : opener_(std::move(opener)) {}

// Collects only children that have already ended; those still running carry on without the shell.
SpawnShell::~SpawnShell() { ReapFinished(); }

ShellResult SpawnShell::Open(const ShellRequest& request) {
    ReapFinished();
    if (request.path.empty()) return Failure(kShellBadRequest, "Nothing to open");
    if (request.target != ShellTarget::kProgram && !request.arguments.empty()) {
        return Failure(kShellBadRequest, "Arguments are handed to programs only");
    }
    switch (request.target) {
        case ShellTarget::kDocument:
            if (!FileExists(request.path)) {
                return Failure(kShellFileNotFound, "File not found: " + request.path);
            }
            return Spawn({opener_, Absolute(request.path)});
        case ShellTarget::kFolder:
            if (!FolderExists(request.path)) {
                return Failure(kShellPathNotFound, "Folder not found: " + request.path);
            }
            return Spawn({opener_, Absolute(request.path)});
        case ShellTarget::kAddress:
            if (!HasScheme(request.path)) {
                return Failure(kShellBadRequest, "Not an address: " + request.path);
            }
            return Spawn({opener_, request.path});
        case ShellTarget::kProgram: {
            std::vector<std::string> argv{request.path};
            argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
            return Spawn(argv);
        }
    }
    return Failure(kShellBadRequest, "Unknown target");
}

ShellResult SpawnShell::Spawn(const std::vector<std::string>& argv) {
    // These pointers borrow the strings of argv, which must stay unchanged until the spawn call
    // returns. The list has to end in a null pointer.
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value, not errno. A name without a slash is looked up along
    // PATH.
    int error = ::posix_spawnp(&pid, argv[0].c_str(), nullptr, nullptr, pointers.data(), environ);
    if (error == 0) {
        children_.push_back(pid);
        return ShellResult{};
    }
    std::string message = "Cannot start '" + argv[0] + "': " + std::strerror(error);
    if (error == ENOENT) return Failure(kShellFileNotFound, message);
    if (error == EACCES) return Failure(kShellAccessDenied, message);
    return Failure(kShellNoAssociation, message);
}

void SpawnShell::ReapFinished() {
    // waitpid gives 0 while the child runs, and only then is the pid kept. Both an ended child and
    // a failed wait (-1) drop it.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace platform::os
