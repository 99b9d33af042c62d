#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder under the temporary folder for one test, removed with everything in it at
// the end (also when a test took away its write permission).
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix = "qztest-");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The full name of an entry of the folder.
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes the file (bytes as given, folders made as needed) and answers its full name.
    std::string Write(const std::string& name, const std::string& content) const;
    // The file's bytes, "<missing>" when it cannot be read.
    std::string Read(const std::string& name) const { return ReadFile(File(name)); }
    static std::string ReadFile(const std::filesystem::path& file);

  private:
    std::filesystem::path path_;
};

}  // namespace testsupport
