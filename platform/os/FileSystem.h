#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::os {

// File system helpers. None throws: failures come back as false or nullopt, with a reason in
// *error when one is asked for.

// True when the path has a NUL character inside; such a path names no file.
bool HoldsNul(const std::filesystem::path& path);
bool FileExists(const std::filesystem::path& path);    // an existing regular file
bool FolderExists(const std::filesystem::path& path);  // an existing directory
// True when the file exists and can be opened for reading.
bool CanReadFile(const std::filesystem::path& path);

// Creates the folder and every missing parent; true when the folder exists afterwards.
bool CreateFolders(const std::filesystem::path& folder, std::string* error = nullptr);

// The whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes content to a new file beside path and renames it over path, so readers see the old
// file or the new one, never a part. The folder must exist. On failure the old file is kept.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

// The folder for temporary files: $TMPDIR when set and existing, else /tmp.
std::filesystem::path TempFolder();

// Creates a new empty file named prefix + six random characters + suffix in folder and answers
// its path; nullopt when the folder cannot take one.
std::optional<std::filesystem::path> CreateTempFile(const std::filesystem::path& folder,
                                                    std::string_view prefix,
                                                    std::string_view suffix = ".tmp");

// Creates a new empty folder named prefix + six random characters in folder.
std::optional<std::filesystem::path> CreateTempFolder(const std::filesystem::path& folder,
                                                      std::string_view prefix);

}  // namespace platform::os
