#pragma once

#include <string>
#include <string_view>

namespace platform::erp {
class Session;
}
namespace platform::os {
class Shell;
}

// Paths, temporary files and outside programs of the Globals module. Paths are joined with the
// native separator.
namespace qz::Globals {

// path + separator + name, with no separator added when path is empty, path ends with one or
// name begins with one.
std::string JoinPath(std::string_view path, std::string_view name);
// text + separator unless it already ends with one; "" gives the separator alone.
std::string AddTrailingBackslash(std::string_view text);
// <shared data>/USER/<user id>/TEMP, the TEMP folder created when missing; "" on any failure
// (also when the user's folder does not exist).
std::string GetUserTempFolder(const platform::erp::Session& session);
// A new empty file "TMP<n>[.<extension>]" in the user temp folder, n the smallest free number
// from 1; "" on any failure.
std::string CreateTempFile(const platform::erp::Session& session, std::string_view extension);
// Deletes the file; every failure is ignored.
void DeleteFileQuietly(const std::string& path);
// Opens the file in the desktop's text viewer / the folder in its file manager, the name handed
// over as one argument. A failure to start raises 5 with the shell's reason.
void OpenInNotepad(platform::os::Shell& shell, const std::string& file);
void OpenInExplorer(platform::os::Shell& shell, const std::string& folder);

}  // namespace qz::Globals
