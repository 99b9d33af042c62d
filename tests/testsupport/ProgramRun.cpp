/*
 * Starts a program as a child process, waits for its end and collects its exit code and output.
 * The output goes through files rather than pipes, so the child cannot block on a full pipe, and
 * another thread can read what has been printed so far.
 */
#include "testsupport/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/os/FileSystem.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// The pointers lead into the given strings, which must therefore stay alive and unchanged until
// the spawn is done. The closing null marks the end of the list for posix_spawn.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int SpawnAndWait(std::vector<std::string> argv, std::vector<std::string> envp,
                 const fs::path& outFile, const fs::path& errFile) {
    std::vector<char*> arguments = NullTerminated(argv);
    std::vector<char*> environment = NullTerminated(envp);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC drops what an earlier run left in the same folder.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and gives -1, like one that did not start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

fs::path BuiltProgram(const std::string& relative) {
    const char* buildDir = std::getenv("QZ_BUILD_DIR");
    std::error_code ec;
    // Without the variable, the folder is two levels above the running test: /b/tests/unit gives
    // /b.
    const fs::path build = buildDir != nullptr
                               ? fs::path(buildDir)
                               : fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
    return build / relative;
}

ProgramRun RunProgram(const fs::path& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const fs::path& outputFolder) {
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const fs::path outFile = outputFolder / "out.txt";
    const fs::path errFile = outputFolder / "err.txt";
    ProgramRun run;
    run.exitCode = SpawnAndWait(std::move(argv), environment, outFile, errFile);
    run.out = platform::os::ReadWholeFile(outFile).value_or("");
    run.err = platform::os::ReadWholeFile(errFile).value_or("");
    return run;
}

}  // namespace testsupport
