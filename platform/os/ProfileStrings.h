#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// The platform's profile-string routines over INI files (IniDocument gives the file rules).
// Buffer sizes and lengths count characters (UTF-8 code points), never split one.

inline constexpr std::size_t kProfileBufferSize = 8192;

// Reads what GetPrivateProfileString leaves in a buffer of bufferSize characters: the answer
// is the first n characters of the buffer, n being the count the routine returns.
//  - section and key given: the key's value (blanks around it trimmed, one pair of enclosing
//    single or double quotes removed), or defaultText without trailing blanks when the file,
//    section or key is missing; cut to bufferSize - 1 characters.
//  - no key: the section's key names, each followed by a NUL character; no section: the
//    file's section names likewise. defaultText when the section (or the file) is missing.
//    A list that does not fit is cut to bufferSize - 2 characters.
std::string GetPrivateProfileString(std::optional<std::string_view> section,
                                    std::optional<std::string_view> key,
                                    std::string_view defaultText, const std::filesystem::path& file,
                                    std::size_t bufferSize = kProfileBufferSize);

// WritePrivateProfileString: with a value, writes key=value into section (creating the file,
// the section and the key as needed); without a value, deletes the key; without a key, deletes
// the section. The file is replaced whole or not at all. Answers false when the section is
// missing, when a name or value would break the file (a line end; "=" in a key; "]" in a
// section name), or when the file cannot be written; deleting from a missing file succeeds.
bool WritePrivateProfileString(std::optional<std::string_view> section,
                               std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file);

// The lines of the file that the routines skip, each named by file and line number.
std::vector<std::string> ProfileFileProblems(const std::filesystem::path& file);

}  // namespace platform::os
