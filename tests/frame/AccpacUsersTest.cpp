/*
 * Tests user validation and user record reading against a real system database in a scratch
 * installation. The database is seeded once for the suite, while SetPlatform rewrites the system
 * version in it and the product update in a4w.ini. Those settings outlast a test, so a test that
 * depends on them must call SetPlatform first and build its AccpacUsers afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo/SystemSeed.h"
#include "frame/AccpacUsers.h"
#include "frame/ServiceFixtures.h"
#include "platform/erp/Installation.h"
#include "platform/erp/SystemSetup.h"
#include "platform/erp/SystemTables.h"
#include "platform/os/ProfileStrings.h"

namespace qz::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "SECRET-1";

// An installation with users ADMIN, CLERK and APPR (password kPassword) and its configuration
// key, seeded once for the suite.
class AccpacUsersTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Owned by the suite through a plain static pointer: created here, used by the static
        // helpers and deleted in TearDownTestSuite.
        dir = new testsupport::ScratchFolder;
        const platform::erp::Installation installation(dir->Path().string());
        // The folders are made first, because the installation's files, a4w.ini among them, are
        // written into them later.
        fs::create_directories(dir->Path() / "SharedData");
        fs::create_directories(dir->Path() / "Programs" / "Runtime");
        platform::store::Database db(installation.SystemDatabasePath(),
                                     platform::store::OpenMode::Create);
        demo::SeedSystemDatabase(db, "SAMLTD", "Sample", kPassword);
        platform::os::Registry registry(platform::os::Registry::InstallationFile(dir->Path()));
        WriteConfiguration(registry, installation.ProgramsFolder(),
                           installation.SharedDataFolder());
    }
    static void TearDownTestSuite() { delete dir; }

    static platform::erp::Installation Installation() {
        return platform::erp::Installation(dir->Path().string());
    }
    // Sets the two things the password rule depends on. The version's last two numbers are fixed
    // at 0 and 1, and an empty productUpdate stands for a platform without an update.
    static void SetPlatform(int major, int minor, const char* productUpdate) {
        auto db =
            platform::erp::OpenSystemDatabase(Installation(), platform::store::OpenMode::ReadWrite);
        platform::erp::SetSystemVersion(db, {major, minor, 0, 1});
        platform::os::WritePrivateProfileString("General", "ProductUpdate", productUpdate,
                                                dir->Path() / "Programs" / "Runtime" / "a4w.ini");
    }

    static testsupport::ScratchFolder* dir;
};

testsupport::ScratchFolder* AccpacUsersTest::dir = nullptr;

TEST_F(AccpacUsersTest, UpperCasesThePasswordOnlyOnOlderPlatforms) {
    struct Case {
        int major;
        int minor;
        const char* update;
        const char* typed;
        bool valid;
    };
    // The seeded password is in upper case. On 6.8, or 6.9 with update 1, the typed text is
    // upper-cased first, so "secret-1" matches. On 6.9 with update 10, or 7.1, it is compared as
    // typed and just "SECRET-1" matches.
    for (const auto& c : {Case{6, 8, "", "secret-1", true}, Case{6, 9, "10", "secret-1", false},
                          Case{6, 9, "10", "SECRET-1", true}, Case{7, 1, "", "secret-1", false},
                          Case{7, 1, "", "SECRET-1", true}, Case{6, 9, "1", "secret-1", true}}) {
        SetPlatform(c.major, c.minor, c.update);
        AccpacUsers users(Installation());
        EXPECT_EQ(users.Validate("APPR", c.typed), c.valid)
            << c.major << "." << c.minor << " " << c.typed;
        // The last error is zero exactly when the validation succeeded, so success must also reset
        // it.
        EXPECT_EQ(users.LastError() == 0, c.valid);
    }
}

TEST_F(AccpacUsersTest, RefusesIdsAndPasswordsTooLongInsteadOfCuttingThem) {
    SetPlatform(7, 1, "");
    AccpacUsers users(Installation());
    EXPECT_FALSE(users.Validate("APPRXXXXX", kPassword));  // "APPRXXXX" would be another id
    EXPECT_EQ(users.LastError(), platform::erp::kUsrBadArgument);
    // The overlong password begins with the right one, so a plain cut at its true length would let
    // it in.
    EXPECT_FALSE(users.Validate("APPR", std::string(kPassword) + std::string(60, 'X')));
    EXPECT_FALSE(users.Validate("APPR", "WRONG"));
    // A wrong password of acceptable length reports a different error from an argument that is too
    // long.
    EXPECT_EQ(users.LastError(), platform::erp::kUsrInvalid);
}

TEST_F(AccpacUsersTest, ReadsTheRecordsInIdOrder) {
    AccpacUsers users(Installation());
    // Reading before OPEN_ fails and sets the last error to 1.
    EXPECT_FALSE(users.Get_());
    EXPECT_EQ(users.LastError(), 1);
    ASSERT_TRUE(users.OPEN_());
    EXPECT_TRUE(users.IsOpen());
    // "A" is no existing id but a starting point: GetGE moves to the first id at or after it,
    // ADMIN, and GetNext goes on to APPR.
    ASSERT_TRUE(users.SetUserID("A"));
    ASSERT_TRUE(users.GetGE());
    EXPECT_EQ(users.UserID(), "ADMIN");
    ASSERT_TRUE(users.GetNext());
    EXPECT_EQ(users.UserID(), "APPR");
    // A refused id leaves the current one in place.
    EXPECT_FALSE(users.SetUserID("TOOLONGID"));
    EXPECT_EQ(users.UserID(), "APPR");
    users.SetName("");
    EXPECT_EQ(users.Name(), "APPR");  // a blank name gives the id
    users.SetName("Pat");
    EXPECT_EQ(users.Name(), "Pat");
    users.CLOSE_();
    EXPECT_FALSE(users.IsOpen());
}

}  // namespace
}  // namespace qz::testing
