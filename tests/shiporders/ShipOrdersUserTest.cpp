// Ship Orders as a user at the desktop drives it: every control the user can reach, through
// the qzdesk program itself on a copy of the demo installation.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "ShipOrdersFixture.h"
#include "platform/os/FileSystem.h"

extern char** environ;

namespace shipordertest {
namespace {

// One script played by qzdesk run on a fresh demo copy, with the output lines it printed.
class UserScript {
  public:
    static fs::path Program() {
        std::error_code ec;
        const char* buildDir = std::getenv("QZ_BUILD_DIR");
        const fs::path build =
            buildDir != nullptr
                ? fs::path(buildDir)
                : fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
        return build / "desktop" / "qzdesk";
    }

    // Answers qzdesk's exit code.
    int Run(const std::string& script) {
        const fs::path folder = fs::path(demo_.Root()).parent_path();
        std::ofstream(folder / "script.qzs") << script;
        std::vector<std::string> arguments = {
            Program().string(), "run",       "--root",
            demo_.Root(),       "--company", "SAMLTD",
            "--user",           "ADMIN",     "--ui",
            "QZ6101",           "--script",  (folder / "script.qzs").string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = {"QZ_PASSWORD=" + demo::DemoPassword(),
                                                "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (folder / "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (folder / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        out_ = platform::os::ReadWholeFile(folder / "out.txt").value_or("");
        err_ = platform::os::ReadWholeFile(folder / "err.txt").value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Out() const { return out_; }
    const std::string& Err() const { return err_; }
    const DemoCopy& Demo() const { return demo_; }

  private:
    DemoCopy demo_;
    std::string out_;
    std::string err_;
};

// A script and the texts its output must (and must not) hold.
struct UserCase {
    const char* name;
    std::string script;
    std::vector<std::string> expected;
    std::vector<std::string> unexpected = {};
};

class ShipOrdersUserTest : public ::testing::TestWithParam<UserCase> {};

TEST_P(ShipOrdersUserTest, ShowsTheUserWhatTheControlDid) {
    if (ProjectResources().empty() || !fs::exists(UserScript::Program()))
        GTEST_SKIP() << "no project folder or qzdesk";
    const UserCase& test = GetParam();
    UserScript run;
    EXPECT_EQ(run.Run(test.script), 0) << run.Err() << run.Out();
    for (const std::string& text : test.expected)
        EXPECT_NE(run.Out().find(text), std::string::npos) << text << "\n" << run.Out();
    for (const std::string& text : test.unexpected)
        EXPECT_EQ(run.Out().find(text), std::string::npos) << text << "\n" << run.Out();
}

// Loads the demo orders with the default Select-By rows.
const std::string kLoad = "click cmdLoad\n";

const UserCase kCases[] = {
    {"Surface",
     "dump\n",
     {R"({"kind":"CommandButton","name":"cmdLoad",)", R"("name":"cboItem(6)")",
      R"("name":"mnuFile_Settings")", R"("name":"agOrders")"}},
};

INSTANTIATE_TEST_SUITE_P(Controls, ShipOrdersUserTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shipordertest
