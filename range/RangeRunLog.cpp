/*
 * Writes the text log of a range run: a header, the chosen ranges and criteria, the errors and a
 * footer. The run's lines pass through LogAppend, which writes them at once or, while holding,
 * collects them by file. LogDocument uses holding to store a document's lines in a journal within
 * the same database transaction as the document, and releases them to the file after the commit.
 * LogHeader starts by catching up: lines left in the journal are compared with those in the file
 * and the lacking ones are appended. It also zeroes the error count that LogFooter reads.
 */
#include "range/RangeRunLog.h"

#include <map>
#include <optional>

#include "frame/AccpacConnection.h"
#include "frame/RunLog.h"
#include "platform/erp/FieldFormatter.h"
#include "platform/erp/Locale.h"
#include "platform/erp/Session.h"
#include "platform/os/ThisProgram.h"
#include "platform/store/Database.h"
#include "platform/store/Transaction.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/ComboBox.h"
#include "range/RangeContext.h"
#include "range/RangeFilterBuilder.h"
#include "range/RangeTexts.h"
#include "support/GlobalsFormat.h"

namespace qz {

using platform::store::FieldType;

namespace {

constexpr int kLineWidth = 80;

std::string ScreenName(const AccpacConnection* connection) {
    if (connection == nullptr || !connection->ResUI()) return {};
    return connection->ResUI()->LoadString(RangeTexts::kScreenName);
}

// Whether a line of the file carries the entry at the level (after its date and time).
bool Carries(const std::string& written, const RunLogJournal::Line& line) {
    // The entry is rebuilt as indent plus single-line text and matched at the end, so the date and
    // time in front do not matter.
    return written.ends_with(" " + RunLog::Indent(line.level) + RunLog::OneLine(line.text));
}

// How many of the first journalled lines the file holds already: from the last line that
// carries the first one, each next one found further on (other programs' lines may lie
// between). A lone first line may be an older run's: it counts only with the whole journal.
size_t LinesAlreadyWritten(const std::vector<std::string>& written,
                           const std::vector<const RunLogJournal::Line*>& lines) {
    if (lines.empty()) return 0;
    // Searching from the end finds the latest copy; at ends up one past it, where the search for
    // the next line begins. With A, B, C in the journal and X, A, B in the file, at is 2, B is
    // found next, C is not, and the result is 2: only C is still to be written.
    size_t at = written.size();
    while (at > 0 && !Carries(written[at - 1], *lines.front())) --at;
    if (at == 0) return 0;
    size_t found = 1;
    for (; found < lines.size(); ++found) {
        while (at < written.size() && !Carries(written[at], *lines[found])) ++at;
        if (at == written.size()) break;
        ++at;
    }
    // A lone match out of a longer journal counts as none, so all its lines are written; a journal
    // of one line that is found counts as 1.
    return found == 1 && lines.size() > 1 ? 0 : found;
}

}  // namespace

RangeRunLog::RangeRunLog(RangeContext& context, RangeFilterBuilder& filter)
    : cx_(context), setup_(context.setup), filter_(filter) {}

void RangeRunLog::LogAppend(std::int16_t iLogLevel, const std::string& sMessage) {
    if (holding_) {
        // A new block starts only when the file changes, so lines for files a, a, b, a make three
        // blocks and keep their order.
        if (held_.empty() || held_.back().file != cx_.logFile) held_.push_back({cx_.logFile, {}});
        held_.back().lines.emplace_back(iLogLevel, sMessage);
        return;
    }
    if (cx_.services.log != nullptr) cx_.services.log->WriteLog(iLogLevel, cx_.logFile, sMessage);
}

void RangeRunLog::ReleaseLog() {
    holding_ = false;
    // The member is cleared after the move, as a moved-from vector has no guaranteed content. The
    // journal is told only after the lines have been written.
    std::vector<RunLogJournal::FileLines> files = std::move(held_);
    held_.clear();
    if (cx_.services.log != nullptr) WriteHeld(*cx_.services.log, files);
    journal_.Appended();
}

// Each run of lines to one file in one write.
void RangeRunLog::WriteHeld(RangeLog& log, const std::vector<RunLogJournal::FileLines>& files) {
    for (const auto& file : files) log.WriteLogLines(file.file, file.lines);
}

void RangeRunLog::DropHeldLog() {
    holding_ = false;
    held_.clear();
    journal_.Forget();
}

void RangeRunLog::JournalHeldLog() {
    if (journalDb_ == nullptr) return;
    journal_.Keep(*journalDb_, held_);
}

// Runs the given write so that its log lines are tied to its database transaction; without a
// journal database it simply runs it.
void RangeRunLog::LogDocument(const std::function<void()>& write) {
    if (journalDb_ == nullptr) {
        write();
        return;
    }
    std::optional<platform::store::Transaction> document;
    try {
        document.emplace(*journalDb_);
    } catch (...) {
        write();  // the document waits for the database on its own, as it would
        return;
    }
    // From here the lines are collected, so that none reaches the file before the commit.
    HoldLog();
    try {
        write();
    } catch (...) {
        // The lines tell of a document that did not go through, so they are dropped with it; the
        // caller still gets the exception.
        DropHeldLog();
        throw;
    }
    if (!journalDb_->InTransaction()) {
        ReleaseLog();  // SQLite gave the transaction up: nothing was written
        return;
    }
    try {
        // Journalled before the commit, in the same transaction: if the program stops after the
        // commit but before ReleaseLog has written, CatchUpLog can find the lines in the journal.
        JournalHeldLog();
        document->Commit();
    } catch (...) {
        DropHeldLog();
        throw;
    }
    ReleaseLog();
}

// Appends what an earlier run left in the journal. A failure goes no further than here, so it does
// not stop the run that is about to be logged.
void RangeRunLog::CatchUpLog() {
    if (journalDb_ == nullptr) return;
    try {
        const std::vector<RunLogJournal::Line> lines = journal_.LeftOver(*journalDb_);
        AppendLeftOver(lines);
        journal_.Appended();
        journal_.Tidy(*journalDb_);
    } catch (...) {
        journal_.Forget();  // stays in the journal for the next time
    }
}

void RangeRunLog::TidyLog() {
    if (journalDb_ == nullptr) return;
    try {
        journal_.Tidy(*journalDb_);
    } catch (...) {
        // Removed by a later run.
    }
}

// Lines of one file, in journal order; those the file already ends with, in that order, are not
// written again.
void RangeRunLog::AppendLeftOver(const std::vector<RunLogJournal::Line>& lines) {
    RangeLog* log = cx_.services.log;
    if (log == nullptr) return;
    std::map<std::string, std::vector<const RunLogJournal::Line*>> byFile;
    // The pointers refer into lines, which outlives the map; each file's list keeps the journal
    // order that LinesAlreadyWritten relies on.
    for (const auto& line : lines) byFile[line.file].push_back(&line);
    for (const auto& [file, fileLines] : byFile) {
        const std::vector<std::string> written = log->LogFileLines(file);
        const size_t skip = LinesAlreadyWritten(written, fileLines);
        std::vector<std::pair<int, std::string>> left;
        for (size_t i = skip; i < fileLines.size(); ++i)
            left.emplace_back(fileLines[i]->level, fileLines[i]->text);
        if (!left.empty()) log->WriteLogLines(file, left);
    }
}

void RangeRunLog::LogHeader(std::int16_t iLogLevel) {
    // Left-over lines go in first, so that they stand before this run's header.
    CatchUpLog();
    errorsReported_ = 0;
    LogAppend(iLogLevel, Globals::FormatStringEscaped(cx_.ResApp(RangeTexts::kTitleLine),
                                                      ScreenName(cx_.connection)));
    LogAppend(iLogLevel, cx_.connection != nullptr ? cx_.connection->BuildNumber() : std::string());
    LogAppend(iLogLevel, {});
    std::string user;
    if (cx_.connection != nullptr && cx_.connection->Session() &&
        cx_.connection->Session()->Platform() != nullptr) {
        user = cx_.connection->Session()->Platform()->UserID();
    }
    // Runs of several desktops may share the file: the computer and process tell them apart.
    std::string userLine = Globals::FormatStringEscaped(cx_.ResApp(RangeTexts::kUserLine), user);
    const std::string runBy = cx_.ResApp(RangeTexts::kRunByLine);
    if (!runBy.empty()) {
        userLine += " " + Globals::FormatStringEscaped(runBy, platform::os::ComputerName(),
                                                       platform::os::ProcessId());
    }
    LogAppend(iLogLevel, userLine);
    LogAppend(iLogLevel, {});
}

// Ranges stand one level deeper than the title. Rows whose combo box shows the none entry are
// skipped, and if that leaves nothing, a single line with the kAll text takes their place.
void RangeRunLog::LogRanges(std::int16_t iLogLevel, const std::string& sTitle) {
    LogAppend(iLogLevel, sTitle);
    const auto rangeLevel = static_cast<std::int16_t>(iLogLevel + 1);
    int written = 0;
    for (size_t row = 0; row < setup_.cbo.size(); ++row) {
        if (cx_.IsNoneEntry(setup_.cbo[row]->Text())) continue;
        LogAppend(rangeLevel, RangeLine(static_cast<int>(row)));
        ++written;
    }
    if (written == 0) LogAppend(rangeLevel, cx_.ResApp(RangeTexts::kAll));
    const std::string criteria = filter_.Criteria();
    if (!criteria.empty())
        LogAppend(iLogLevel,
                  Globals::FormatStringEscaped(cx_.ResApp(RangeTexts::kCriteriaLine), criteria));
    LogAppend(iLogLevel, {});
}

// With the texts From and To, a row reads for example "Customer From [1000] To [2000]"; the To
// part is left out when its control is hidden or the row has none.
std::string RangeRunLog::RangeLine(int index) const {
    const auto row = static_cast<size_t>(index);
    std::string line = setup_.cbo[row]->Text() + " ";
    if (row < setup_.afeFrom.size()) {
        line += Globals::FormatStringEscaped("%s [%s]", cx_.ResApp(RangeTexts::kFrom),
                                             LogValue(*setup_.afeFrom[row]));
    }
    if (row < setup_.afeTo.size() && setup_.afeTo[row]->Visible()) {
        line += Globals::FormatStringEscaped(" %s [%s]", cx_.ResApp(RangeTexts::kTo),
                                             LogValue(*setup_.afeTo[row]));
    }
    return line;
}

// Integer and Bool fields presented as lists give the text the control displays. Amounts get the
// field's own number of decimals, and a control without a field falls back to the default text of
// its value.
std::string RangeRunLog::LogValue(const platform::ui::AccpacFieldEditControl& control) const {
    if (!control.Field()) return Globals::DefaultText(control.Value());
    const auto& def = control.Field()->Def();
    const bool listed = def.presentation == platform::store::kPresentList;
    switch (def.type) {
        case FieldType::Decimal: {
            platform::erp::FieldFormatter formatter(platform::erp::Locale::Default());
            formatter.Attach(def, control.Value());
            formatter.SetDecimals(def.decimals);
            return formatter.FormattedText();
        }
        case FieldType::Int16:
        case FieldType::Int32:
            return listed ? control.DisplayValue() : Globals::DefaultText(control.Value());
        case FieldType::Bool:
            if (listed) return control.DisplayValue();
            return cx_.ResApp(control.Value().ToBool() ? RangeTexts::kTrue : RangeTexts::kFalse);
        default:
            return Globals::DefaultText(control.Value());
    }
}

void RangeRunLog::LogErrors(std::int16_t iLevel) { LogErrors(iLevel, TakeErrors()); }

// Copies the entries before clearing the session's stack, so that a later call does not hand over
// the same errors again.
std::vector<platform::ErrorStack::Entry> RangeRunLog::TakeErrors() {
    if (cx_.connection == nullptr || !cx_.connection->Session()) return {};
    auto& errors = cx_.connection->Session()->Errors();
    std::vector<platform::ErrorStack::Entry> entries = errors.Entries();
    errors.Clear();
    return entries;
}

void RangeRunLog::LogErrors(std::int16_t iLevel,
                            const std::vector<platform::ErrorStack::Entry>& entries) {
    for (const auto& entry : entries) {
        // Severity 0, Error and Security count towards the footer's note; entries of another
        // severity are logged without counting.
        const auto severity = static_cast<int>(entry.severity);
        if (severity == 0 || severity == static_cast<int>(platform::Severity::Error) ||
            severity == static_cast<int>(platform::Severity::Security)) {
            ++errorsReported_;
        }
        LogAppend(iLevel, entry.text);
    }
}

std::string RangeRunLog::LogFooter(std::int16_t iLogLevel, bool bCanceled) {
    const std::string footer = Globals::FormatStringEscaped(
        cx_.ResApp(bCanceled ? RangeTexts::kRunCancelled : RangeTexts::kRunCompleted),
        ScreenName(cx_.connection));
    LogAppend(iLogLevel, {});
    LogAppend(iLogLevel, footer);
    LogAppend(iLogLevel, std::string(kLineWidth, '='));
    // The errors note is only in the returned text; the log gets the plain footer.
    return errorsReported_ > 0 ? footer + " " + cx_.ResApp(RangeTexts::kErrorsNote) : footer;
}

}  // namespace qz
