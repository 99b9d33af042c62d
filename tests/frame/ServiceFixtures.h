#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/AccpacConnection.h"
#include "frame/FrameFakes.h"
#include "platform/os/Registry.h"

// Fixtures for the session wrapper's files and folders: a scratch folder, a session that names
// a shared-data folder and a registry file the wrapper reads its install folders from.
namespace qz::testing {

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qzframesvcXXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

struct SharedDataSession : FakeSession {
    std::string sharedData;
    std::string SharedDataFolder() const override { return sharedData; }
};

struct FileRegistry : FakeRegistry {
    explicit FileRegistry(const std::filesystem::path& file) : registry(file) {}
    platform::os::Registry* Platform() override { return &registry; }
    platform::os::Registry registry;
};

inline constexpr const char* kConfigurationKey =
    "SOFTWARE\\ACCPAC International, Inc.\\ACCPAC\\Configuration";

// Writes the configuration key with the values given; an empty value is left out.
inline void WriteConfiguration(platform::os::Registry& registry, const std::string& programs,
                               const std::string& sharedData) {
    namespace os = platform::os;
    ASSERT_EQ(registry.CreateKey(os::HKEY_LOCAL_MACHINE, kConfigurationKey), os::ERROR_SUCCESS);
    if (!programs.empty()) {
        registry.SetValue(os::HKEY_LOCAL_MACHINE, kConfigurationKey, "Programs",
                          os::RegistryValue::FromText(programs));
    }
    if (!sharedData.empty()) {
        registry.SetValue(os::HKEY_LOCAL_MACHINE, kConfigurationKey, "SharedData",
                          os::RegistryValue::FromText(sharedData));
    }
}

}  // namespace qz::testing
