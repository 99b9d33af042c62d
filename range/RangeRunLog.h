#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ErrorStack.h"
#include "range/RunLogJournal.h"

namespace platform::store {
class Database;
}

namespace platform::ui {
class AccpacFieldEditControl;
}

namespace qz {

class RangeContext;
class RangeFilterBuilder;
class RangeLog;
struct RangeModuleSetup;

// The range engine's part of the run log: header, the selection, the session's messages and
// the footer whose text is the run's summary.
class RangeRunLog {
  public:
    RangeRunLog(RangeContext& context, RangeFilterBuilder& filter);

    void LogAppend(std::int16_t iLogLevel, const std::string& sMessage);
    void LogHeader(std::int16_t iLogLevel);
    void LogRanges(std::int16_t iLogLevel, const std::string& sTitle);
    void LogErrors(std::int16_t iLevel);
    // The session's messages, taken off its error stack to be logged later.
    std::vector<platform::ErrorStack::Entry> TakeErrors();
    void LogErrors(std::int16_t iLevel, const std::vector<platform::ErrorStack::Entry>& entries);
    std::string LogFooter(std::int16_t iLogLevel, bool bCanceled);
    // While held, lines wait in memory (what a run wrote is logged once it is durable):
    // ReleaseLog writes them in order, DropHeldLog forgets them.
    void HoldLog() { holding_ = true; }
    void ReleaseLog();
    void DropHeldLog();

    // The company database whose journal keeps the lines naming documents until they are in
    // the file (none: nothing is journalled). It must outlive the log or be replaced.
    void SetLogJournal(platform::store::Database* db) { journalDb_ = db; }
    // Inside the transaction about to commit what the held lines name: journals them there.
    void JournalHeldLog();
    // Runs `write` (one document written and logged) in a transaction of the journal's
    // database: its lines are journalled there and written to the file once it commits. When
    // `write` throws or the commit fails, nothing is kept, its lines are dropped and the
    // exception goes on.
    void LogDocument(const std::function<void()>& write);
    // Appends the lines a process that ended left in the journal (those already in their file
    // are not written again) and removes from the journal the lines that are in their files.
    // Best effort: what fails stays for the next time.
    void CatchUpLog();
    void TidyLog();

  private:
    std::string LogValue(const platform::ui::AccpacFieldEditControl& control) const;
    std::string RangeLine(int index) const;
    static void WriteHeld(RangeLog& log, const std::vector<RunLogJournal::FileLines>& files);
    void AppendLeftOver(const std::vector<RunLogJournal::Line>& lines);

    RangeContext& cx_;
    RangeModuleSetup& setup_;
    RangeFilterBuilder& filter_;
    std::int32_t errorsReported_ = 0;
    bool holding_ = false;
    // The held lines, a run per file in turn.
    std::vector<RunLogJournal::FileLines> held_;
    platform::store::Database* journalDb_ = nullptr;
    RunLogJournal journal_;
};

}  // namespace qz
