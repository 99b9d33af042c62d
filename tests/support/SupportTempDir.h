/*
 * Gives a test its own folder on disk, with helpers to write and read files in it. The folder
 * lives as long as the object, so copying is ruled out: two owners would remove the same folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh temporary folder for one test, removed with everything in it afterwards.
class SupportTempDir {
  public:
    SupportTempDir() {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer; on failure path_
        // stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "qzsupportXXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (made != nullptr) path_ = made;
    }
    ~SupportTempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    SupportTempDir(const SupportTempDir&) = delete;
    SupportTempDir& operator=(const SupportTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(path_ / name, std::ios::binary) << text;
        return File(name);
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path path_;
};
