/*
 * Wraps POSIX and std::filesystem calls in helpers that keep no state between calls. Reading
 * starts with FileExists, which refuses a path holding a NUL. WriteFileAtomically goes from a
 * temporary file through WriteAll and fsync to a rename, and it shares the Template helper with
 * the two CreateTemp functions. A file or folder those two create stays until the caller removes
 * it.
 */
#include "platform/os/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace platform::os {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// Reads errno, so it must run right after the failed call, before another call can change it.
std::string ErrnoText(const std::string& what, const fs::path& path) {
    return what + " '" + path.string() + "': " + std::strerror(errno);
}

// mkstemps/mkdtemp need a writable template ending in XXXXXX (plus the suffix).
std::vector<char> Template(const fs::path& folder, std::string_view prefix,
                           std::string_view suffix) {
    // The suffix goes on as plain text: folder /tmp, prefix a and suffix .tmp give
    // /tmp/aXXXXXX.tmp.
    std::string text = (folder / (std::string(prefix) + "XXXXXX")).string() + std::string(suffix);
    return std::vector<char>(text.begin(), text.end() + 1);
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // write may take only part: of 10 bytes with 4 written, the next round sends the last 6.
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A replaced file keeps its permissions; a new one is readable by all, like any new file.
mode_t ModeFor(const fs::path& path) {
    struct stat info {};
    // The mask drops the file type bits: 0100640 becomes 0640.
    if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    return 0644;
}

}  // namespace

bool HoldsNul(const fs::path& path) {
    return path.native().find('\0') != fs::path::string_type::npos;
}

// A path with a NUL inside names no file: the system would read it only up to the NUL.
bool FileExists(const fs::path& path) {
    std::error_code ec;
    return !HoldsNul(path) && fs::is_regular_file(path, ec);
}

bool FolderExists(const fs::path& path) {
    std::error_code ec;
    return !HoldsNul(path) && fs::is_directory(path, ec);
}

bool CanReadFile(const fs::path& path) {
    if (!FileExists(path)) return false;
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

bool CreateFolders(const fs::path& folder, std::string* error) {
    std::error_code ec;
    // The result is not used, as it is false for a folder that was there already; the FolderExists
    // test decides.
    fs::create_directories(folder, ec);
    if (FolderExists(folder)) return true;
    SetError(error, "Cannot create folder '" + folder.string() +
                        "': " + (ec ? ec.message() : std::string("a file of that name exists")));
    return false;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    if (!FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string* error) {
    // The temporary file goes in the target's folder, since rename cannot cross file systems. A
    // bare name has no parent, so "." stands in.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::vector<char> name = Template(folder, "." + path.filename().string() + ".", "");
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        SetError(error, ErrnoText("Cannot write a temporary file for", path));
        return false;
    }
    // mkstemp opens the file for its owner alone, hence fchmod. fsync comes before the rename so
    // that the content is on disk before path names it. The first step that fails stops the chain
    // and leaves its errno for the reason.
    bool ok = ::fchmod(fd, ModeFor(path)) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    // Taken before close, which may set errno anew.
    std::string reason = ok ? std::string() : ErrnoText("Cannot write", path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText("Cannot write", path);
    }
    if (ok && ::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText("Cannot replace", path);
    }
    if (!ok) {
        ::unlink(name.data());
        SetError(error, reason);
    }
    return ok;
}

fs::path TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && *tmp != '\0' && FolderExists(tmp)) return fs::path(tmp);
    return fs::path("/tmp");
}

std::optional<fs::path> CreateTempFile(const fs::path& folder, std::string_view prefix,
                                       std::string_view suffix) {
    std::vector<char> name = Template(folder, prefix, suffix);
    // The suffix length tells mkstemps where the six X characters end. The file exists once this
    // returns, so the name stays taken after fd is closed.
    int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return fs::path(name.data());
}

std::optional<fs::path> CreateTempFolder(const fs::path& folder, std::string_view prefix) {
    std::vector<char> name = Template(folder, prefix, "");
    if (::mkdtemp(name.data()) == nullptr) return std::nullopt;
    return fs::path(name.data());
}

}  // namespace platform::os
