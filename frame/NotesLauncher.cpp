/*
 * Turns a change of record on a screen into at most one start of an external program. ShowNotes
 * drops blank and repeated keys, asks MayStart about the INI switch and the company's
 * applications, then has NotesProgramPath find the executable and passes both path and arguments
 * to Start. The last record and the INI switch live in the launcher, so they are shared by all
 * callers of ForThisProcess. Failures in the checks count as "do not start"; a failed start is
 * reported to the user through the connection.
 */
#include "frame/NotesLauncher.h"

#include <exception>

#include "frame/AccpacConnection.h"
#include "frame/DesktopServices.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/os/Shell.h"
#include "platform/os/TextCase.h"
#include "platform/os/ThisProgram.h"
#include "support/GlobalsApps.h"
#include "support/GlobalsPaths.h"
#include "support/IniFile.h"

namespace qz {

namespace {

constexpr const char* kNotesApplication = "QN";
constexpr const char* kMinimumVersion = "64A";
constexpr const char* kProgramName = "MemoDesk.exe";

// Compares without regard to ASCII case only, so "qn" equals "QN" while accented letters must
// match exactly.
bool SameText(const std::string& a, const std::string& b) {
    return platform::os::AsciiUpper(a) == platform::os::AsciiUpper(b);
}

platform::erp::DatabaseLink* CompanyLink(AccpacConnection& connection) {
    auto link = connection.CompanyDBLinkRW();
    return link ? link->Platform() : nullptr;
}

// What the failure message shows of the arguments: all but the object handle, which is the
// sign-on's secret.
std::string ShownArguments(const std::vector<std::string>& arguments) {
    std::string shown;
    // The indexes follow the order NotesArguments builds: 0 is the handle and 2 the key, so a
    // change of order there must be repeated here. With the key "A 100", record type 3 and process
    // id 812 the result is: 3 "A 100" 812, with a leading blank.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        shown += " ";
        shown += i == 2 ? NotesLauncher::QuoteIfNeeded(arguments[i]) : arguments[i];
    }
    return shown;
}

}  // namespace

NotesLauncher& NotesLauncher::ForThisProcess() {
    static NotesLauncher launcher;
    return launcher;
}

void NotesLauncher::ShowNotes(AccpacConnection& connection, const std::string& objectHandle,
                              int recordType, const std::string& key) {
    // A blank key leaves the remembered record alone, so going from record A to a blank one and
    // back to A starts nothing.
    if (platform::os::TrimBlanks(key).empty()) return;
    if (recordType == lastType_ && SameText(key, lastKey_)) return;
    // The record is remembered before the checks, so a refused or failed start is not tried again
    // until the type or key changes.
    lastType_ = recordType;
    lastKey_ = key;
    if (!MayStart(connection)) return;
    const std::string program = NotesProgramPath(connection);
    if (program.empty()) return;
    Start(connection, program, NotesArguments(objectHandle, recordType, key));
}

bool NotesLauncher::MayStart(AccpacConnection& connection) {
    if (!NotesEnabled(connection)) return false;
    // Stays false when the step below fails halfway, so an error while asking counts as not
    // available. The order of the tests matters: the link is dereferenced by the second one and
    // the session by the last.
    bool available = false;
    platform::GuardedStep("QN.ShowNotes", [&] {
        platform::erp::DatabaseLink* link = CompanyLink(connection);
        available = link != nullptr &&
                    Globals::IsAppActive(*link, kNotesApplication, std::string(kMinimumVersion)) &&
                    connection.Session() &&
                    connection.Session()->ModuleTest(kNotesApplication, "") == 0;
    });
    return available;
}

bool NotesLauncher::NotesEnabled(const AccpacConnection& connection) {
    // The first answer holds for the life of the launcher; a later connection does not cause its
    // own INI file to be read.
    if (switchRead_) return enabled_;
    IniFile ini;
    ini.Path = connection.Paths().PlatformIniPath();
    ini.Section = "Notes";
    ini.key = "Enabled";
    enabled_ = IniFile::CLngDefault(platform::Variant(ini.Value()), 1) != 0;
    switchRead_ = true;
    return enabled_;
}

std::string NotesLauncher::NotesProgramPath(AccpacConnection& connection) {
    std::string path;
    platform::GuardedStep("QN.NotesProgramPath", [&] {
        platform::erp::DatabaseLink* link = CompanyLink(connection);
        if (link == nullptr) return;
        for (const auto& application : link->ActiveApplications()) {
            // Both codes of an entry must be QN, and the first such entry wins. Version "64A"
            // gives the folder QN64A below the programs folder.
            if (!SameText(application.code, kNotesApplication) ||
                !SameText(application.secondCode, kNotesApplication))
                continue;
            path = Globals::JoinPath(
                Globals::JoinPath(connection.Paths().ProgramsPath(),
                                  std::string(kNotesApplication) + application.version),
                kProgramName);
            return;
        }
    });
    return path;
}

std::vector<std::string> NotesLauncher::NotesArguments(const std::string& objectHandle,
                                                       int recordType, const std::string& key) {
    return {objectHandle, std::to_string(recordType), key,
            std::to_string(platform::os::ProcessId())};
}

std::string NotesLauncher::QuoteIfNeeded(const std::string& text) {
    if (text.find_first_of(" \"") == std::string::npos) return text;
    return "\"" + text + "\"";
}

void NotesLauncher::Start(AccpacConnection& connection, const std::string& program,
                          const std::vector<std::string>& arguments) {
    // Starts out as a failure, so having no desktop service is reported in the same way as a shell
    // that refuses.
    platform::os::ShellResult result{platform::os::kShellBadRequest, {}};
    try {
        if (connection.Services().desktop)
            result = connection.Services().desktop->Shell().Open(
                {platform::os::ShellTarget::kProgram, program, arguments});
    } catch (const std::exception&) {
        // An exception from the shell becomes an ordinary failure code, so it reaches the message
        // below and not the caller.
        result.code = platform::os::kShellBadRequest;
    }
    if (result.Succeeded()) return;
    // Reporting is guarded too: an error while queuing or showing the message does not reach the
    // screen that called ShowNotes.
    platform::GuardedStep("QN.ShowNotes", [&] {
        connection.PutError("System Error. Cannot start " + program + ShownArguments(arguments) +
                            ". Error=" + std::to_string(result.code));
        connection.ShowErrors();
    });
}

}  // namespace qz
