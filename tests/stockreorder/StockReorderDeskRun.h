#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "platform/os/FileSystem.h"
#include "shiporders/ShipOrdersFixture.h"

extern char** environ;

namespace reorderdesk {

namespace fs = std::filesystem;

// Plays scripts through the qzdesk program itself (qzdesk run --ui QZ6102) on one copy of the
// demo installation, so that a later script sees what an earlier one saved or created.
class DeskProgram {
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
    static bool Available() {
        return !shipordertest::ProjectResources().empty() && fs::exists(Program());
    }

    // Answers qzdesk's exit code; Out() holds what it printed.
    int Run(const std::string& script, const std::string& user = "ADMIN") {
        const fs::path folder = fs::path(demo_.Root()).parent_path();
        std::ofstream(folder / "script.qzs") << script;
        std::vector<std::string> arguments = {
            Program().string(), "run",       "--root",
            demo_.Root(),       "--company", "SAMLTD",
            "--user",           user,        "--ui",
            "QZ6102",           "--script",  (folder / "script.qzs").string()};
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
        out_ += platform::os::ReadWholeFile(folder / "err.txt").value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Out() const { return out_; }
    bool Printed(const std::string& part) const { return out_.find(part) != std::string::npos; }
    // A property of a control's last dump, as text ("" when there is none).
    std::string Dumped(const std::string& control, const std::string& property) const {
        const std::string marker = "\"control\":\"" + control + "\"";
        const auto at = out_.rfind(marker);
        if (at == std::string::npos) return {};
        const std::string key = "\"" + property + "\":\"";
        const auto from = out_.find(key, at);
        const auto lineEnd = out_.find('\n', at);
        if (from == std::string::npos || from > lineEnd) return {};
        const auto start = from + key.size();
        return out_.substr(start, out_.find('"', start) - start);
    }
    const shipordertest::DemoCopy& Demo() const { return demo_; }

  private:
    shipordertest::DemoCopy demo_;
    std::string out_;
};

}  // namespace reorderdesk
