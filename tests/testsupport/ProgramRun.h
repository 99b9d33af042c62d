#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A program of the build folder: QZ_BUILD_DIR when it is set, else the build folder this test
// program was built in; e.g. BuiltProgram("desktop/qzdesk").
std::filesystem::path BuiltProgram(const std::string& relative);

// What a program printed and how it ended.
struct ProgramRun {
    int exitCode = -1;  // -1 when it could not start or did not exit
    std::string out;
    std::string err;
};

// Runs the program with the arguments (without argv[0]) and exactly the environment given
// (NAME=value entries); its output goes to out.txt and err.txt in outputFolder, which are
// read back once it has ended.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment,
                      const std::filesystem::path& outputFolder);

}  // namespace testsupport
