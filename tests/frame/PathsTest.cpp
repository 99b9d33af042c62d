/*
 * Checks how install folders are worked out from the registry, how the shared settings file is
 * created and read, and which versions have the stronger password rule. The path tests write a
 * configuration into a registry file in a scratch folder, then build AccpacPaths or a connection
 * on it. Folders are not created by that configuration, so tests that need them on disk make them
 * first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frame/AccpacConnection.h"
#include "frame/AccpacPaths.h"
#include "frame/PasswordComplexity.h"
#include "frame/ServiceFixtures.h"

namespace qz::testing {
namespace {

namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry =
            std::make_shared<FileRegistry>(platform::os::Registry::InstallationFile(dir.Path()));
        // The fake platform shares this very object, so what a test writes to registry->registry
        // is what its connections read.
        fakes.registry = registry;
    }
    std::unique_ptr<AccpacConnection> Connection() {
        return std::make_unique<AccpacConnection>(fakes.Services());
    }

    testsupport::ScratchFolder dir;
    FakePlatform fakes;
    std::shared_ptr<FileRegistry> registry;
};

TEST_F(PathsTest, FoldersComeFromTheConfigurationKey) {
    WriteConfiguration(registry->registry, dir / "Programs", dir / "SharedData");
    const AccpacPaths paths(&registry->registry);
    EXPECT_EQ(paths.ProgramsPath(), dir / "Programs");
    EXPECT_EQ(paths.RuntimePath(), (dir.Path() / "Programs" / "Runtime").string());
    EXPECT_EQ(paths.SharedDataPath(), dir / "SharedData");
    EXPECT_EQ(paths.CompanyPath(), (dir.Path() / "SharedData" / "COMPANY").string());
    // The session supplies the application id and version that form the folder name QZ61A;
    // ProductIniPath below is given the same two parts directly.
    EXPECT_EQ(paths.ApplicationPath(fakes.Session()), (dir.Path() / "Programs" / "QZ61A").string());
    EXPECT_EQ(paths.PlatformIniPath(), (dir.Path() / "Programs" / "Runtime" / "a4w.ini").string());
    EXPECT_EQ(paths.ProductIniPath("QZ", "61A"),
              (dir.Path() / "Programs" / "QZ61A" / "QZ.ini").string());
}

TEST_F(PathsTest, MissingKeyOrValueLeavesFoldersEmptyOrRelative) {
    const AccpacPaths none(&registry->registry);
    // Joined into one string, so a single folder that is not empty fails the check.
    EXPECT_EQ(none.ProgramsPath() + none.RuntimePath() + none.SharedDataPath() + none.CompanyPath(),
              "");
    EXPECT_EQ(AccpacPaths(nullptr).CompanyPath(), "");

    WriteConfiguration(registry->registry, dir / "Programs", "");
    const AccpacPaths partial(&registry->registry);
    EXPECT_EQ(partial.SharedDataPath(), "");
    // With the key present but its value empty, the join yields a relative folder, whereas a
    // missing key yields an empty one. Code that creates files must refuse both, or they would
    // land in the working folder.
    EXPECT_EQ(partial.CompanyPath(), "COMPANY");
}

TEST_F(PathsTest, INICreateMakesTheSharedSettingsFileOnce) {
    WriteConfiguration(registry->registry, dir / "Programs", dir / "SharedData");
    fs::create_directories(dir.Path() / "SharedData" / "COMPANY");
    auto connection = Connection();
    ASSERT_TRUE(connection->INICreate());
    const fs::path file = dir.Path() / "SharedData" / "COMPANY" / "VantrellProductivityTools.ini";
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(connection->ini().Path, file.string());

    std::ofstream(file) << "[MENU]\nQZ6203=no\nQZ6204=\nQZ6205=Yes\n";
    // The second call has to keep the existing file: if it wrote a new one, the "no" for QZ6203
    // would be lost and the menu checks would fail.
    EXPECT_TRUE(connection->INICreate());
    struct MenuCase {
        const char* uiId;
        bool enabled;
    };
    // Of these values just "no" disables a menu entry. An empty value, Yes and an id that is not
    // listed leave it enabled, and the id matches in either case.
    for (const auto& [uiId, enabled] :
         {MenuCase{"QZ6203", false}, MenuCase{"qz6203", false}, MenuCase{"QZ6204", true},
          MenuCase{"QZ6205", true}, MenuCase{"QZ6206", true}}) {
        EXPECT_EQ(connection->MenuEnabled(uiId), enabled) << uiId;
    }
}

TEST_F(PathsTest, INICreateFailsWithoutAWritableCompanyFolder) {
    EXPECT_FALSE(
        Connection()->INICreate());  // no install folders: nothing lands in the working folder
    EXPECT_FALSE(fs::exists("VantrellProductivityTools.ini"));

    WriteConfiguration(registry->registry, dir / "Programs", dir / "SharedData");
    const fs::path company = dir.Path() / "SharedData" / "COMPANY";
    fs::create_directories(company.parent_path());
    // A plain file takes the folder's name, so neither the folder nor a settings file inside it
    // can be made.
    std::ofstream(company) << "a file where the folder should be";
    EXPECT_FALSE(Connection()->INICreate());
    fs::remove(company);
    if (::geteuid() == 0) return;  // permissions do not bind root
    fs::create_directories(company);
    // Read and execute still let the folder be entered, but no file can be created in it.
    fs::permissions(company, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Connection()->INICreate());
    fs::permissions(company, fs::perms::owner_all);
}

struct UpdateCase {
    int major;
    int minor;
    const char* update;
    bool supported;
};

TEST(PasswordComplexity, ComparesTheProductUpdateAsANumber) {
    // Compared as text, "10" would sort before "2" and be refused. The version is judged first:
    // 7.1 passes with no update at all, although its minor number is below 9, and 6.8 fails even
    // with update 10.
    for (const auto& c :
         {UpdateCase{6, 9, "2", true}, UpdateCase{6, 9, "10", true}, UpdateCase{6, 9, "1", false},
          UpdateCase{6, 9, "", false}, UpdateCase{6, 8, "10", false}, UpdateCase{7, 1, "", true}}) {
        EXPECT_EQ(IncreasedPasswordComplexity(c.major, c.minor, c.update), c.supported)
            << c.major << "." << c.minor << " update " << c.update;
    }
}

}  // namespace
}  // namespace qz::testing
