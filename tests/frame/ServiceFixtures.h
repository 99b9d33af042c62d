#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/AccpacConnection.h"
#include "frame/FrameFakes.h"
#include "platform/os/Registry.h"
#include "testsupport/ScratchFolder.h"

// Fixtures for the session wrapper's files and folders: a session that names
// a shared-data folder and a registry file the wrapper reads its install folders from.
namespace qz::testing {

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
