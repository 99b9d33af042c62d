/*
 * Checks how a user's temporary files are named and how outside programs are started. The
 * temp-file tests open a session for CLERK on the fixture's installation and look at real folders
 * and files. The shell test passes in a recording shell, so the requests can be read back and a
 * failure can be set up beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "erp/ErpFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/os/RecordingShell.h"
#include "support/GlobalsPaths.h"

namespace {

using namespace erptest;
namespace G = qz::Globals;

class UserTempFiles : public ErpTest {
  protected:
    std::string UserFolder() const {
        return G::JoinPath(G::JoinPath(installation_.SharedDataFolder(), "USER"), "CLERK");
    }
};

TEST_F(UserTempFiles, NeedTheUsersFolder) {
    auto session = OpenSession("CLERK");
    // With no USER/CLERK folder made yet, both calls answer an empty string instead of throwing.
    EXPECT_EQ(G::GetUserTempFolder(*session), "");
    EXPECT_EQ(G::CreateTempFile(*session, "log"), "");
}

TEST_F(UserTempFiles, TakeTheSmallestFreeNumber) {
    auto session = OpenSession("CLERK");
    fs::create_directories(UserFolder());
    std::string temp = G::GetUserTempFolder(*session);
    EXPECT_EQ(temp, G::JoinPath(UserFolder(), "TEMP"));
    ASSERT_TRUE(fs::is_directory(temp));
    std::string first = G::CreateTempFile(*session, "log");
    // Numbers count separately for each extension: TMP1 is free although TMP1.log exists, and the
    // next log becomes TMP2.log.
    std::string second = G::CreateTempFile(*session, "");
    EXPECT_EQ(first, G::JoinPath(temp, "TMP1.log"));
    EXPECT_EQ(second, G::JoinPath(temp, "TMP1"));
    EXPECT_EQ(G::CreateTempFile(*session, "log"), G::JoinPath(temp, "TMP2.log"));
    G::DeleteFileQuietly(first);
    EXPECT_FALSE(fs::exists(first));
    G::DeleteFileQuietly(first);  // a missing file is no failure
    EXPECT_EQ(G::CreateTempFile(*session, "log"), first);
}

TEST(OutsidePrograms, StartThroughTheShellWithOneArgument) {
    platform::os::RecordingShell shell;
    G::OpenInNotepad(shell, "/logs/my run.log");
    G::OpenInExplorer(shell, "/logs");
    ASSERT_EQ(shell.Requests().size(), 2u);
    EXPECT_EQ(shell.Requests()[0].target, platform::os::ShellTarget::kDocument);
    EXPECT_EQ(shell.Requests()[0].path, "/logs/my run.log");
    EXPECT_EQ(shell.Requests()[1].target, platform::os::ShellTarget::kFolder);
    // The recorder now answers with a failure, which the helper must turn into an exception.
    shell.SetResult({platform::os::kShellFileNotFound, "no such file"});
    EXPECT_THROW(G::OpenInNotepad(shell, "/nope"), platform::PlatformError);
}

}  // namespace
