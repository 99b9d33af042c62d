/*
 * Ties a temporary folder to an object's lifetime: the constructor throws when it cannot make one,
 * while the destructor passes over errors.
 */
#include "testsupport/ScratchFolder.h"

#include <fstream>
#include <stdexcept>

#include "platform/os/FileSystem.h"

namespace testsupport {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix) {
    const auto made = platform::os::CreateTempFolder(platform::os::TempFolder(), prefix);
    if (!made) throw std::runtime_error("no temporary folder could be made");
    path_ = *made;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Without the owner's rights on the folder, its entries could not be removed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::string& content) const {
    fs::create_directories((path_ / name).parent_path());
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the name is returned.
    std::ofstream(path_ / name, std::ios::binary) << content;
    return File(name);
}

std::string ScratchFolder::ReadFile(const fs::path& file) {
    return platform::os::ReadWholeFile(file).value_or("<missing>");
}

}  // namespace testsupport
