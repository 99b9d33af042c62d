/*
 * Installs a one-order demo into a scratch folder and reads its settings back through the
 * platform's registry and profile-string functions, to check that the files are where these
 * functions look and hold the expected values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo/DemoInstaller.h"
#include "platform/os/ProfileStrings.h"
#include "platform/os/Registry.h"
#include "testsupport/ScratchFolder.h"

namespace demo {
namespace {

namespace fs = std::filesystem;
namespace os = platform::os;

constexpr const char* kConfigurationKey =
    "SOFTWARE\\ACCPAC International, Inc.\\ACCPAC\\Configuration";

// Reads the registry file that belongs to this root. The "?" for a failed query equals no expected
// value, so a missing setting cannot pass as an empty one.
std::string ConfigurationValue(const fs::path& root, const char* name) {
    os::Registry registry(os::Registry::InstallationFile(root));
    os::RegistryValue value;
    if (registry.QueryValue(os::HKEY_LOCAL_MACHINE, kConfigurationKey, name, &value) !=
        os::ERROR_SUCCESS)
        return "?";
    return value.Text();
}

TEST(DemoSettings, AFreshInstallationHoldsItsSettingsFiles) {
    const testsupport::ScratchFolder scratch("qzdemosettings-");
    const fs::path& parent = scratch.Path();
    const fs::path root = parent / "demo";
    DemoInstaller({root.string(), 1}).Install();

    // Named relative to the root, so a copy of the installation works on its own.
    EXPECT_EQ(ConfigurationValue(root, "Programs"), "Programs");
    EXPECT_EQ(ConfigurationValue(root, "SharedData"), "SharedData");
    // The file is relative, because an absolute path would replace the root when the two are
    // joined with "/".
    struct Entry {
        fs::path file;
        const char* section;
        const char* key;
        const char* value;
    };
    for (const auto& e :
         {Entry{"SharedData/COMPANY/VantrellProductivityTools.ini", "MENU", "QZ6203", "No"},
          Entry{"SharedData/COMPANY/VantrellProductivityTools.ini", "ShipOrders", "PostMode", "No"},
          Entry{"Programs/QZ61A/QZ.ini", "QZ", "BuildNumber", "QZ.6.61A Build 1207"},
          Entry{"Programs/Runtime/a4w.ini", "General", "ProductUpdate", "1"}}) {
        // The default "?" comes back when the file, section or key is missing, and then differs
        // from the expected value.
        EXPECT_EQ(os::GetPrivateProfileString(e.section, e.key, "?", root / e.file), e.value)
            << e.file << " " << e.key;
    }
}

}  // namespace
}  // namespace demo
