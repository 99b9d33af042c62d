/*
 * Gives a test a folder of its own for as long as the object lives, with helpers that write and
 * read whole files in it by name.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/FileSystem.h"

// A fresh folder under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
  public:
    ScratchFolder() : path_(*platform::os::CreateTempFolder(platform::os::TempFolder(), "qzos-")) {}
    ~ScratchFolder() {
        // The error_code overloads keep the destructor from throwing. Owner rights come first,
        // because a folder that a test made read-only could not be emptied.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Binary mode keeps "\n" and "\r\n" exactly as given; the temporary stream closes the file
    // when the statement ends.
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(path_ / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        return platform::os::ReadWholeFile(path_ / name).value_or("<missing>");
    }

  private:
    std::filesystem::path path_;
};
