/*
 * Keeps the run log on disk, shows it to the user, and reads the shared settings file. Log paths
 * are derived from the session on each call, so they follow a change of session or company.
 * WriteLog passes through WriteLogLines, which turns a failed write into a single warning so that
 * the run can go on, while CreateLogFolder throws. The open file and the flag for a reported
 * failure carry over between writes until a run's end line resets both. INICreate sets the
 * settings path that MenuEnabled then reads through the same ini_ object.
 */
#include "frame/AccpacConnection.h"
#include "frame/RunLog.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/Installation.h"
#include "platform/os/FileSystem.h"
#include "platform/os/SystemClock.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiServices.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsPaths.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

constexpr const char* kSource = "AccpacConnection";
constexpr long kNoLogFolderText = 26262;
constexpr long kNoLogFileText = 26154;
constexpr long kScreenNameText = 101;
// WriteLogLines recognises the end of a run by an entry equal to this whole line; 79 or 81
// characters, or a trailing blank, would leave the file open.
const std::string kRunEndLine(80, '=');

}  // namespace

// Passing null returns the log to the system clock, as both users of clock_ fall back to it.
void AccpacConnection::SetClock(std::shared_ptr<const platform::os::Clock> clock) {
    clock_ = std::move(clock);
}

// Does not fail without a session: the shared folder and company are then empty and the result
// names no real log folder. Code that creates or writes must call RequireLogFolderKnown first.
std::string AccpacConnection::getLogPath() const {
    const std::string sharedData = session_ ? session_->SharedDataFolder() : std::string();
    const std::string company = session_ ? session_->CompanyID() : std::string();
    return appendPath(appendPath(appendPath(sharedData, "Company"), company),
                      AccpacPaths::kProductFamily);
}

std::string AccpacConnection::getLogFileName(const std::string& sPrefix,
                                             const std::string& sSuffix) const {
    const platform::os::SystemClock systemClock;
    return RunLog(clock_ ? *clock_ : systemClock).FileName(sPrefix, sSuffix);
}

std::string AccpacConnection::LogIndent(int iLevel) { return RunLog::Indent(iLevel); }

void AccpacConnection::CreateLogFolder() {
    RequireLogFolderKnown();
    const std::string folder = getLogPath();
    std::string reason;
    // An existing folder is accepted as it is, so the call can be repeated.
    if (!platform::os::FolderExists(folder) && !platform::os::CreateFolders(folder, &reason)) {
        throw platform::PlatformError(
            platform::errors::kPathNotFound, kSource,
            "The log folder " + folder + " could not be created: " + reason);
    }
}

// The company id becomes a folder name, so it has to pass the validity check before a path built
// from it is used for creating or writing.
void AccpacConnection::RequireLogFolderKnown() const {
    const std::string company = session_ ? session_->CompanyID() : std::string();
    if (!session_ || session_->SharedDataFolder().empty() ||
        !platform::erp::Installation::IsValidCompanyId(company)) {
        throw platform::PlatformError(
            platform::errors::kPathNotFound, kSource,
            "The log folder is not known: the session names no shared-data folder "
            "or no valid company.");
    }
}

bool AccpacConnection::LogExists(const std::string& sLogFile) const {
    return platform::os::FileExists(appendPath(getLogPath(), sLogFile));
}

void AccpacConnection::WriteLog(int iLevel, const std::string& sLogFile,
                                const std::string& sLogEntry) {
    WriteLogLines(sLogFile, {{iLevel, sLogEntry}});
}

void AccpacConnection::WriteLogLines(const std::string& sLogFile,
                                     const std::vector<std::pair<int, std::string>>& lines) {
    platform::PlatformError failure;
    std::string reason;
    const platform::os::SystemClock systemClock;
    // Lines written together carry one date and time.
    const std::string stamp = RunLog(clock_ ? *clock_ : systemClock).Stamp();
    size_t size = 0;
    // Only an estimate for reserve; a longer text still fits, at the price of another allocation.
    for (const auto& line : lines) size += stamp.size() + line.second.size() + 8;
    std::string text;
    text.reserve(size);
    bool runEnds = false;
    for (const auto& [level, entry] : lines) {
        RunLog::AppendLine(text, stamp, level, entry);
        runEnds = runEnds || entry == kRunEndLine;
    }
    // The folder is created when the file cannot be opened: a line costs one write.
    const bool written = platform::GuardedStep(
                             kSource, [&] { RequireLogFolderKnown(); }, &failure) &&
                         RunLog::AppendLines(logFile_, getLogPath(), sLogFile, text, &reason);
    if (written) {
        // A successful write arms the warning again, so a later failure is reported anew.
        logFailureReported_ = false;
    } else {
        // An empty reason means that the folder check failed or that AppendLines gave no
        // explanation, so the text comes from failure.
        ReportLogFailure(reason.empty() ? failure.Description() : reason);
    }
    // Happens even when the write failed: the next run starts with the file closed and may report
    // a failure of its own.
    if (runEnds) {
        logFile_.Close();
        logFailureReported_ = false;
    }
}

void AccpacConnection::ReportLogFailure(const std::string& reason) {
    if (logFailureReported_) return;
    // Set before the warning is queued, so that a failure in PutWarning is not attempted again for
    // each following line. The guard keeps such a failure from stopping the run.
    logFailureReported_ = true;
    platform::GuardedStep(kSource, [&] {
        PutWarning("The run log could not be written; the run goes on without it. " + reason);
    });
}

bool AccpacConnection::ShowLogFolder() {
    const std::string screenName = resUI_ ? resUI_->LoadString(kScreenNameText) : std::string();
    // Declared outside the guarded step because the message below names the folder after the step
    // has failed.
    std::string folder;
    const bool shown = platform::GuardedStep(kSource, [&] {
        folder = getLogPath();
        // The empty exception only serves to leave the step and make shown false; its details are
        // not read.
        if (!services_.desktop || !platform::os::FolderExists(folder))
            throw platform::PlatformError();
        Globals::OpenInExplorer(services_.desktop->Shell(), folder);
    });
    if (!shown && services_.ui != nullptr && services_.ui->messageBoxes != nullptr) {
        platform::ui::MessageBoxRequest box;
        box.text = resApp_ ? Globals::FormatStringEscaped(resApp_->LoadString(kNoLogFolderText),
                                                          screenName, folder)
                           : std::string();
        box.title = screenName;
        box.icon = platform::ui::MsgIcon::Critical;
        services_.ui->messageBoxes->Show(box);
    }
    return shown;
}

void AccpacConnection::OpenLogFile(const std::string& sLogFile) {
    const bool opened = platform::GuardedStep(kSource, [&] {
        if (!services_.desktop || !LogExists(sLogFile)) throw platform::PlatformError();
        Globals::OpenInNotepad(services_.desktop->Shell(), appendPath(getLogPath(), sLogFile));
    });
    // Without resApp_ there is no text to report, so the failure stays silent.
    if (opened || !resApp_) return;
    // Guarded as well, so that trouble in reporting does not reach the caller of the command.
    platform::GuardedStep(kSource, [&] {
        PutError(resApp_->LoadString(kNoLogFileText));
        ShowErrors();
    });
}

bool AccpacConnection::INICreate() {
    // The path is set before the check, so ini_ points at the settings file even when false is
    // returned.
    ini_.Path = paths_.SettingsFilePath();
    // Without the install folders the file would land in the working folder.
    if (paths_.CompanyPath().empty() || paths_.SharedDataPath().empty()) return false;
    return ini_.Create(ini_.Path);
}

bool AccpacConnection::MenuEnabled(const std::string& sRotoID) {
    // Changes the section and key of the shared ini_ object; code that uses ini() afterwards has
    // to set its own again.
    ini_.Section = "MENU";
    ini_.key = sRotoID;
    // Tested before BooleanValue so that an absent switch counts as on, whatever an empty text
    // would convert to.
    if (ini_.Value().empty()) return true;
    return ini_.BooleanValue();
}

}  // namespace qz
