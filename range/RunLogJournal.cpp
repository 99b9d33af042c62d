/*
 * Journals run log lines as database rows until their text is in the log file, so that a later run
 * can find what an ended process left behind. Row ids move through three lists: Keep and LeftOver
 * fill `kept_`, Appended moves it to `appended_`, and the next Keep or Tidy deletes those rows.
 * Keep works inside the caller's transaction, so it parks the ids it deletes in `removing_` until
 * the caller reports the outcome with Appended or Forget. Rows carry computer name and process id,
 * which is how LeftOver tells ended owners from running ones.
 */
#include "range/RunLogJournal.h"

#include <algorithm>
#include <utility>

#include "platform/os/ThisProgram.h"
#include "platform/store/Database.h"
#include "platform/store/Transaction.h"

namespace qz {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS QZRUNLOG (ID INTEGER PRIMARY KEY, COMPUTER TEXT NOT NULL, "
    "PROCESS INTEGER NOT NULL, LOGFILE TEXT NOT NULL, LOGLEVEL INTEGER NOT NULL, "
    "LINE TEXT NOT NULL)";
constexpr const char* kInsert =
    "INSERT INTO QZRUNLOG (COMPUTER, PROCESS, LOGFILE, LOGLEVEL, LINE) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDelete = "DELETE FROM QZRUNLOG WHERE ID = ?1";
constexpr const char* kOwners =
    "SELECT DISTINCT PROCESS FROM QZRUNLOG WHERE COMPUTER = ?1 AND PROCESS <> ?2";
constexpr const char* kLinesOf =
    "SELECT ID, LOGFILE, LOGLEVEL, LINE FROM QZRUNLOG WHERE COMPUTER = ?1 AND PROCESS = ?2 "
    "ORDER BY ID";

}  // namespace

RunLogJournal::RunLogJournal()
    : computer_(platform::os::ComputerName()), process_(platform::os::ProcessId()) {}

void RunLogJournal::Create(platform::store::Database& db) {
    if (created_) return;
    db.Run(kCreate);
    created_ = true;
}

// The texts are bound without copies: they stay unchanged while their row is written.
void RunLogJournal::Keep(platform::store::Database& db, const std::vector<FileLines>& files) {
    Create(db);
    // The deletes belong to the caller's transaction and vanish with a rollback, so their ids are
    // held in `removing_`. With `appended_` = {4, 5}, both rows go here; after a rollback Forget
    // puts 4 and 5 back for the next Keep or Tidy.
    Remove(db, appended_);
    removing_ = std::move(appended_);
    appended_.clear();
    kept_.clear();
    platform::store::Statement insert = db.Prepare(kInsert);
    const platform::Variant process(static_cast<std::int64_t>(process_));
    for (const FileLines& file : files) {
        for (const auto& [level, text] : file.lines) {
            platform::store::Statement::HeldBinds row(insert);
            row.BindText(1, computer_);
            row.Bind(2, process);
            row.BindText(3, file.file);
            row.Bind(4, platform::Variant(static_cast<std::int64_t>(level)));
            row.BindText(5, text);
            insert.Run();
            // The id must be read right after its own insert, before another row replaces it as
            // the last one.
            kept_.push_back(db.LastInsertRowId());
        }
    }
}

void RunLogJournal::Appended() {
    appended_.insert(appended_.end(), kept_.begin(), kept_.end());
    kept_.clear();
    removing_.clear();
}

void RunLogJournal::Forget() {
    kept_.clear();
    // The rollback brought these rows back although their lines are already in the file. Without
    // their ids here, nothing in this process would delete them.
    appended_.insert(appended_.end(), removing_.begin(), removing_.end());
    removing_.clear();
}

void RunLogJournal::Remove(platform::store::Database& db, const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return;
    platform::store::Statement remove = db.Prepare(kDelete);
    for (const std::int64_t id : ids) {
        remove.Bind(1, platform::Variant(id));
        remove.Run();
        // The statement is prepared once and run per id, so it is reset before the next bind.
        remove.Reset();
    }
}

std::vector<RunLogJournal::Line> RunLogJournal::LeftOver(platform::store::Database& db) {
    Create(db);
    std::vector<std::int64_t> ended;
    {
        platform::store::Statement owners = db.Prepare(kOwners);
        owners.BindText(1, computer_);
        owners.Bind(2, platform::Variant(static_cast<std::int64_t>(process_)));
        while (owners.Step()) {
            const std::int64_t owner = owners.ColumnInt64(0);
            // A running process still holds the ids of its own rows and removes them itself;
            // taking its lines here would append them twice.
            if (!platform::os::ProcessRunning(static_cast<long>(owner))) ended.push_back(owner);
        }
    }
    std::vector<std::pair<std::int64_t, Line>> found;
    platform::store::Statement lines = db.Prepare(kLinesOf);
    for (const std::int64_t owner : ended) {
        lines.BindText(1, computer_);
        lines.Bind(2, platform::Variant(owner));
        while (lines.Step()) {
            found.push_back({lines.ColumnInt64(0),
                             {lines.ColumnText(1), static_cast<std::int16_t>(lines.ColumnInt64(2)),
                              lines.ColumnText(3)}});
        }
        lines.Reset();
    }
    // Rows were read process by process. If one process left ids 3 and 7 and another left 5,
    // sorting gives 3, 5, 7.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Line> left;
    // The ids found become the kept ones, so that the caller's Appended and Tidy delete exactly
    // the lines returned here.
    kept_.clear();
    for (auto& [id, line] : found) {
        kept_.push_back(id);
        left.push_back(std::move(line));
    }
    return left;
}

void RunLogJournal::Tidy(platform::store::Database& db) {
    if (appended_.empty()) return;
    platform::store::Transaction tidy(db);
    Remove(db, appended_);
    tidy.Commit();
    // Cleared only after the commit: if a delete or the commit throws, the ids stay for a later
    // attempt.
    appended_.clear();
}

}  // namespace qz
