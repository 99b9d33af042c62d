/*
 * Builds paths, creates and removes temporary files, and opens files and folders through the
 * desktop shell. CreateTempFile takes its folder from GetUserTempFolder, forms candidate names
 * with JoinPath and writes an empty file under the first free one. Those two report failure by an
 * empty string, DeleteFileQuietly reports nothing, and the open functions throw through Start, so
 * callers must check each group differently.
 */
#include "support/GlobalsPaths.h"

#include <filesystem>
#include <system_error>

#include "platform/base/PlatformError.h"
#include "platform/erp/Session.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Shell.h"

namespace qz::Globals {
namespace {

// The native separator may be a wide character; it is ASCII, so narrowing loses nothing.
constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

bool EndsWithSeparator(std::string_view text) { return !text.empty() && text.back() == kSeparator; }

void Start(platform::os::Shell& shell, platform::os::ShellTarget target, const std::string& path) {
    platform::os::ShellRequest request;
    request.target = target;
    request.path = path;
    platform::os::ShellResult result = shell.Open(request);
    if (!result.Succeeded()) {
        throw platform::PlatformError(platform::errors::kInvalidCall, "Globals",
                                      "Cannot open " + path + ": " + result.message);
    }
}

}  // namespace

std::string JoinPath(std::string_view path, std::string_view name) {
    std::string joined(path);
    // An empty name still gets the separator after a path such as "a". When path ends with one and
    // name begins with one, both stay.
    if (!path.empty() && !EndsWithSeparator(path) && (name.empty() || name.front() != kSeparator)) {
        joined += kSeparator;
    }
    joined += name;
    return joined;
}

std::string AddTrailingBackslash(std::string_view text) {
    std::string out(text);
    if (!EndsWithSeparator(text)) out += kSeparator;
    return out;
}

std::string GetUserTempFolder(const platform::erp::Session& session) {
    try {
        std::string userFolder =
            AddTrailingBackslash(AddTrailingBackslash(session.SharedDataFolder()) + "USER") +
            session.UserID();
        if (!platform::os::FolderExists(userFolder)) return {};
        std::string temp = AddTrailingBackslash(userFolder) + "TEMP";
        std::error_code error;
        // Creates one level only, which is enough because the user's folder was found just before.
        if (!platform::os::FolderExists(temp) && !std::filesystem::create_directory(temp, error))
            return {};
        return temp;
    } catch (...) {
        return {};
    }
}

std::string CreateTempFile(const platform::erp::Session& session, std::string_view extension) {
    try {
        std::string folder = GetUserTempFolder(session);
        if (folder.empty()) return {};
        // The dot is added here, so the extension is passed without one.
        std::string suffix = extension.empty() ? std::string() : "." + std::string(extension);
        for (int n = 1; n < 100000; ++n) {
            std::string path = JoinPath(folder, "TMP" + std::to_string(n) + suffix);
            // The second test also counts a folder of that name as taken.
            if (platform::os::FileExists(path) || std::filesystem::exists(path)) continue;
            // A failed write ends the search with "" instead of trying the next number.
            return platform::os::WriteFileAtomically(path, "") ? path : std::string();
        }
        return {};
    } catch (...) {
        return {};
    }
}

// The error_code overload keeps a missing or locked file from throwing. It would also remove an
// empty folder.
void DeleteFileQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

void OpenInNotepad(platform::os::Shell& shell, const std::string& file) {
    Start(shell, platform::os::ShellTarget::kDocument, file);
}

void OpenInExplorer(platform::os::Shell& shell, const std::string& folder) {
    Start(shell, platform::os::ShellTarget::kFolder, folder);
}

}  // namespace qz::Globals
