#pragma once

#include <filesystem>
#include <string>

namespace platform::os {

// The version record of a file. Our programs carry it in a side file "<file>.version" beside
// the file, in INI form:
//
//   [Version]
//   FileVersion=6.1.0.12
//   ProductVersion=6.1.0.12
//   FileFlags=PreRelease        (optional, free text)
//   FileType=Application        (optional; Application unless told)
//
// A version has one to four numbers of 0 to 65535 separated by "."; missing numbers are 0.
struct FileVersion {
    std::string structureVersion = "0.0";
    std::string fileVersion = "0.0.0.0";
    std::string productVersion = "0.0.0.0";
    std::string flags;         // descriptive text of the file's flags
    std::string targetSystem;  // descriptive text of the system the file is built for
    std::string fileType;      // descriptive text of the file's type
};

// The version record of path; the empty record ("0.0", "0.0.0.0") when it has none or its
// versions cannot be read.
FileVersion GetFileVersion(const std::filesystem::path& path);

}  // namespace platform::os
