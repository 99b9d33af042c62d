// Runs the qzdesk program itself against a real installation folder with one user.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/erp/Installation.h"
#include "platform/erp/Organizations.h"
#include "platform/erp/SystemSetup.h"
#include "platform/erp/SystemTables.h"
#include "platform/erp/UserAccounts.h"
#include "platform/os/FileSystem.h"
#include "platform/store/Database.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/ScreenDeskRun.h"

namespace {

namespace fs = std::filesystem;

// Builds a minimal installation in a temporary folder, with the system tables, one user and one
// company. The script and the program's output files live there too, so removing the folder clears
// everything.
class QzdeskProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
        program_ = testsupport::ScreenDeskRun::Program();
        root_ = *platform::os::CreateTempFolder(platform::os::TempFolder(), "qzdesk-root-");
        platform::erp::Installation installation(root_.string());
        // The folder has to exist before the database file can be created in it.
        fs::create_directories(installation.SharedDataFolder());
        platform::store::Database db(installation.SystemDatabasePath(),
                                     platform::store::OpenMode::Create);
        // The tables must be there before the user and the company are written. The database
        // object is local, so it is gone before a test starts the program.
        platform::erp::CreateSystemTables(db);
        platform::erp::AddUser(db, "ADMIN", "Administrator", "Sesame-1");
        platform::erp::Organization company;
        company.CompanyID = "SAMLTD";
        company.Name = "Sample Company Ltd.";
        platform::erp::SaveOrganization(db, company);
    }
    void TearDown() override {
        // root_ is still empty when SetUp stopped at its first assertion, and TearDown runs even
        // then.
        if (!root_.empty()) fs::remove_all(root_);
    }

    // Runs qzdesk with the script and the password in QZ_PASSWORD; answers its exit code.
    int Run(const std::string& script, const std::string& password) {
        std::ofstream(root_ / "script.txt") << script;
        // The password travels in the environment and not among the arguments. PATH is given
        // explicitly beside it.
        return testsupport::RunProgram(
                   program_,
                   {"run", "--root", root_.string(), "--company", "SAMLTD", "--user", "ADMIN",
                    "--ui", "QZ9999", "--script", (root_ / "script.txt").string()},
                   {"QZ_PASSWORD=" + password, "PATH=/usr/bin:/bin"}, root_)
            .exitCode;
    }
    // A file that cannot be read counts as empty text.
    std::string Output(const char* name) const {
        return platform::os::ReadWholeFile(root_ / name).value_or("");
    }

    fs::path program_;
    fs::path root_;
};

TEST_F(QzdeskProgramTest, SignsOnAndPlaysTheScript) {
    // Desk typed into txtName comes back in the greeting box as "Hello, Desk.", which shows that
    // the commands ran in order on a live screen.
    EXPECT_EQ(Run("set txtName Desk\nclick cmdGreet\nclose\n", "Sesame-1"), 0)
        << Output("err.txt") << Output("out.txt");
    std::string out = Output("out.txt");
    EXPECT_NE(out.find(R"({"type":"event","event":"OnUIAppOpened"})"), std::string::npos);
    EXPECT_NE(out.find(R"("text":"Hello, Desk.")"), std::string::npos) << out;
    EXPECT_NE(out.find(R"({"type":"close","allowed":true})"), std::string::npos);
}

TEST_F(QzdeskProgramTest, AWrongPasswordKeepsTheScreenClosed) {
    EXPECT_EQ(Run("close\n", "wrong-one"), 1);
    EXPECT_NE(Output("err.txt").find("sign-on failed"), std::string::npos) << Output("err.txt");
    // The rejected password must not be repeated in the error text.
    EXPECT_EQ(Output("err.txt").find("wrong-one"), std::string::npos);
    EXPECT_EQ(Output("out.txt"), "");
}

TEST_F(QzdeskProgramTest, AMalformedScriptExitsTwo) {
    // A script that cannot be parsed answers 2, apart from the 1 of a failed sign-on.
    EXPECT_EQ(Run("click\n", "Sesame-1"), 2);
    EXPECT_NE(Output("err.txt").find("line 1, \"click\": needs a control name"), std::string::npos)
        << Output("err.txt");
}

}  // namespace
