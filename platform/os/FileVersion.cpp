/*
 * Reads a file's version record from an INI side file through GetPrivateProfileString and brings
 * both version numbers to four parts with NormalVersion. The record is filled only when both
 * versions are readable; otherwise the caller gets the default one.
 */
#include "platform/os/FileVersion.h"

#include <optional>
#include <vector>

#include "platform/os/ProfileStrings.h"

namespace platform::os {

namespace {

constexpr std::string_view kSection = "Version";

// "6.1" gives "6.1.0.0"; nullopt for anything but one to four numbers of 0..65535.
std::optional<std::string> NormalVersion(const std::string& text) {
    std::vector<long> numbers;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find('.', pos);
        std::string part =
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // An empty part refuses "6." and "6..1". The limit of five digits keeps stol within range,
        // so 99999 reaches the 65535 test below and 100000 does not.
        if (part.empty() || part.size() > 5 ||
            part.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        long number = std::stol(part);
        if (number > 65535) return std::nullopt;
        numbers.push_back(number);
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    if (numbers.size() > 4) return std::nullopt;
    numbers.resize(4, 0);
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." +
           std::to_string(numbers[2]) + "." + std::to_string(numbers[3]);
}

}  // namespace

FileVersion GetFileVersion(const std::filesystem::path& path) {
    std::filesystem::path sideFile = path;
    // += adds to the name itself, so app.exe gives app.exe.version; / would start a path inside
    // it.
    sideFile += ".version";
    auto read = [&](std::string_view key, std::string_view fallback) {
        return GetPrivateProfileString(kSection, key, fallback, sideFile);
    };
    std::optional<std::string> fileVersion = NormalVersion(read("FileVersion", ""));
    std::optional<std::string> productVersion = NormalVersion(read("ProductVersion", ""));
    if (!fileVersion || !productVersion) return FileVersion{};
    FileVersion version;
    version.structureVersion = "1.0";
    version.fileVersion = *fileVersion;
    version.productVersion = *productVersion;
    version.flags = read("FileFlags", "");
    version.targetSystem = "Windows NT, 32-bit";
    version.fileType = read("FileType", "Application");
    return version;
}

}  // namespace platform::os
