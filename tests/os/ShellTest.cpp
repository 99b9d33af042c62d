/*
 * Tests two ways to open programs, documents, folders and addresses: SpawnShell, which starts real
 * processes, and RecordingShell, which only notes the requests and gives a set answer. Both take a
 * ShellRequest and return a ShellResult with a code and a message. A started program runs on its
 * own, so a test that needs its effect polls for it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/os/RecordingShell.h"
#include "platform/os/SpawnShell.h"
#include "testsupport/ScratchFolder.h"

namespace platform::os {
namespace {

// Waits (briefly, polling) until a started program has left its mark.
bool AppearsSoon(const std::filesystem::path& path) {
    // Gives up after 200 waits of 10 ms, about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
}

TEST(SpawnShellTest, ArgumentsReachTheProgramUntouchedByAnyShell) {
    testsupport::ScratchFolder folder;
    SpawnShell shell;
    // A shell would split this name at the semicolon and run touch pwned; passed on as one
    // argument, it is just an odd file name.
    std::string odd = (folder / "a; touch pwned $(id) 'b'").string();
    ShellResult result = shell.Open({ShellTarget::kProgram, "touch", {odd}});
    ASSERT_TRUE(result.Succeeded()) << result.message;
    EXPECT_TRUE(AppearsSoon(odd));
    // A relative path, so it looks in the working directory, where a shell's touch would have left
    // the file.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(SpawnShellTest, RefusesWhatCannotBeOpened) {
    testsupport::ScratchFolder folder;
    folder.Write("doc.pdf", "x");
    SpawnShell shell("true");  // an opener that does nothing
    struct Case {
        ShellRequest request;
        int code;
    };
    const Case cases[] = {
        {{ShellTarget::kDocument, (folder / "missing.pdf").string(), {}}, kShellFileNotFound},
        {{ShellTarget::kFolder, (folder / "missing").string(), {}}, kShellPathNotFound},
        {{ShellTarget::kAddress, "--help", {}}, kShellBadRequest},
        {{ShellTarget::kAddress, "www.example.com", {}}, kShellBadRequest},
        {{ShellTarget::kDocument, (folder / "doc.pdf").string(), {"/p"}}, kShellBadRequest},
        {{ShellTarget::kProgram, "qz-no-such-program", {}}, kShellFileNotFound},
        {{ShellTarget::kProgram, "", {}}, kShellBadRequest},
        {{ShellTarget::kDocument, (folder / "doc.pdf").string(), {}}, kShellStarted},
        {{ShellTarget::kFolder, folder.Path().string(), {}}, kShellStarted},
        {{ShellTarget::kAddress, "HTTPS://example.com/?q=a b", {}}, kShellStarted},
        {{ShellTarget::kAddress, "mailto:someone@example.com", {}}, kShellStarted},
    };
    for (const Case& c : cases) {
        ShellResult result = shell.Open(c.request);
        EXPECT_EQ(result.code, c.code) << c.request.path << ": " << result.message;
        // As with ShellExecute on Windows, codes above 32 mean success.
        EXPECT_EQ(result.Succeeded(), c.code > 32);
    }
}

TEST(RecordingShellTest, KeepsRequestsAndAnswersAsTold) {
    RecordingShell shell;
    EXPECT_TRUE(shell.Open({ShellTarget::kAddress, "http://x", {}}).Succeeded());
    shell.SetResult({kShellNoAssociation, "no handler"});
    EXPECT_EQ(shell.Open({ShellTarget::kProgram, "MemoDesk", {"3", "A1"}}).code,
              kShellNoAssociation);
    // The request answered with a failure is kept too.
    ASSERT_EQ(shell.Requests().size(), 2u);
    EXPECT_EQ(shell.Requests()[1].arguments, (std::vector<std::string>{"3", "A1"}));
}

}  // namespace
}  // namespace platform::os
