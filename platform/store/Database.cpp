/*
 * Wraps one SQLite connection: it opens and configures it, compiles and reuses statements, runs
 * transaction control, and tells whether data may have moved since an earlier read. Open comes
 * first; calls that go through Require throw without it. Prepare takes an idle statement from the
 * cache or compiles one, while the statements for BEGIN, COMMIT, ROLLBACK and savepoints sit in
 * slots of the Database until Close. The commit, rollback and update hooks write to the counts
 * behind changes_, which Stamp combines with SQLite's own row total.
 */
#include "platform/store/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/base/PlatformError.h"

namespace platform::store {

namespace {

const char* kSource = "Database";

[[noreturn]] void Fail(const std::string& message) {
    throw PlatformError(errors::kDatabase, kSource, message);
}

// A lock held past the busy timeout is told as such, without the statement.
void FailIfBusy(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xFF gives 5, SQLITE_BUSY.
    const int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw PlatformError(errors::kDatabaseBusy, kSource, kBusyMessage);
}

// Once per process, before SQLite starts: no memory statistics, which would take a global lock
// around every allocation SQLite makes. Too late when something else started SQLite first.
void ConfigureLibrary() {
    // sqlite3_config is not thread-safe; the initializer of a function-local static runs once
    // while other threads wait for it. The result is dropped because a refusal costs only speed.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

int OpenFlags(OpenMode mode) {
    switch (mode) {
        case OpenMode::ReadOnly:
            return SQLITE_OPEN_READONLY;
        case OpenMode::Create:
            return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        case OpenMode::ReadWrite:
            break;
    }
    return SQLITE_OPEN_READWRITE;
}

}  // namespace

Database::~Database() { Close(); }

// The counts move with the connection because its hooks hold their address. The source gets fresh
// ones, so it can be opened again, and a null handle, so its destructor does not close the
// connection taken over.
Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      path_(std::move(other.path_)),
      mode_(other.mode_),
      transactionDepth_(std::exchange(other.transactionDepth_, 0)),
      openReads_(std::move(other.openReads_)),
      statements_(std::move(other.statements_)),
      control_(std::move(other.control_)),
      savepoints_(std::move(other.savepoints_)),
      changes_(std::exchange(other.changes_, std::make_unique<WriteCounts>())) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
        mode_ = other.mode_;
        transactionDepth_ = std::exchange(other.transactionDepth_, 0);
        openReads_ = std::move(other.openReads_);
        statements_ = std::move(other.statements_);
        control_ = std::move(other.control_);
        savepoints_ = std::move(other.savepoints_);
        // Swapped rather than moved, so neither side is left without counts.
        std::swap(changes_, other.changes_);
    }
    return *this;
}

// The previous connection is closed before the new path is looked at, so a failed Open leaves the
// object closed.
void Database::Open(const std::string& path, OpenMode mode) {
    Close();
    if (mode != OpenMode::Create && !std::filesystem::is_regular_file(path)) {
        Fail("The database \"" + path + "\" does not exist.");
    }
    ConfigureLibrary();
    sqlite3* handle = nullptr;
    // NOMUTEX drops SQLite's lock per connection, so two threads must not use this connection at
    // the same time.
    int rc = sqlite3_open_v2(path.c_str(), &handle, OpenFlags(mode) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed; it is null when SQLite could not allocate one.
        std::string message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        Fail("The database \"" + path + "\" cannot be opened: " + message);
    }
    // Set before Configure, whose Exec and Check calls work on db_.
    db_ = handle;
    path_ = path;
    mode_ = mode;
    statements_ = std::make_shared<StatementCache>();
    try {
        Configure();
    } catch (const PlatformError& e) {
        Close();
        Fail("\"" + path + "\" is not a usable database: " + e.Description());
    }
}

namespace {

int CountCommit(void* generation) {
    ++*static_cast<std::uint64_t*>(generation);
    // A nonzero result would make SQLite turn the commit into a rollback.
    return 0;  // the commit goes ahead
}

void CountRollback(void* generation) { ++*static_cast<std::uint64_t*>(generation); }

// Folds ASCII letters only, as SQLite does when it compares table names, and does not depend on
// the locale.
std::string UpperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace

std::uint64_t Database::FirstGeneration() {
    static std::atomic<std::uint64_t> connections{0};
    // The upper 32 bits number the counts: the first start at 0, the second at 4294967296, which
    // leaves each 2^32 steps before it reaches the next range.
    return connections.fetch_add(1) << 32;
}

void Database::Configure() {
    sqlite3_commit_hook(db_, CountCommit, &changes_->generation);
    sqlite3_rollback_hook(db_, CountRollback, &changes_->generation);
    sqlite3_update_hook(db_, CountRowWritten, changes_.get());
    Check(sqlite3_extended_result_codes(db_, 1), "extended result codes");
    Check(sqlite3_busy_timeout(db_, kBusyTimeoutMs), "busy timeout");
    busyTimeoutMs_ = kBusyTimeoutMs;
    // With this off, a misspelt column in double quotes is an error instead of silently becoming a
    // string.
    Check(sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr), "double-quoted strings");
    Check(sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr), "double-quoted strings");
    Check(sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr), "trusted schema");
    Check(sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr), "foreign keys");
    // Reading the schema proves the file is a database.
    Exec("SELECT count(*) FROM sqlite_master");
    // The journal mode is stored in the database file, so a read-only connection takes it as it
    // finds it.
    if (mode_ != OpenMode::ReadOnly) Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA foreign_keys=ON");
    // Savepoint journals stay in memory: a write inside a transaction creates no temporary file.
    Exec("PRAGMA temp_store=MEMORY");
}

void Database::BeginTransaction(bool immediate) {
    if (immediate) {
        RunKept(control_[kBeginImmediate], "BEGIN IMMEDIATE");
    } else {
        RunKept(control_[kBegin], "BEGIN");
    }
    // Reached only when BEGIN has succeeded; one that throws leaves the earlier stamps as they
    // were.
    ++changes_->generation;
}

// The text is used only while the slot is empty, so a slot must be given the same text on each
// call. It is compiled as not reusable, which keeps it out of the statement cache.
void Database::RunKept(Statement& kept, const std::string& sql) {
    if (!kept.IsValid()) kept = Compile(sql, false);
    kept.Run();
    kept.Reset();
}

// Adds the missing depths up to the one asked for: depth 3 on an empty list makes qz_sp1 to qz_sp3
// and returns index 2. Depth must be at least 1, and the reference holds only until the list next
// grows.
Database::SavepointStatements& Database::Savepoint(int depth) {
    Require();
    while (savepoints_.size() < static_cast<size_t>(depth))
        savepoints_.push_back({"qz_sp" + std::to_string(savepoints_.size() + 1), {}, {}, {}});
    return savepoints_[static_cast<size_t>(depth) - 1];
}

void Database::OpenSavepoint(int depth) {
    SavepointStatements& savepoint = Savepoint(depth);
    RunKept(savepoint.open, "SAVEPOINT " + savepoint.name);
}

void Database::ReleaseSavepoint(int depth) {
    SavepointStatements& savepoint = Savepoint(depth);
    RunKept(savepoint.release, "RELEASE " + savepoint.name);
}

// SQLite keeps the savepoint open after ROLLBACK TO, so it still has to be released. The
// generation does not move here; NoteRollback does that.
void Database::RollbackToSavepoint(int depth) {
    SavepointStatements& savepoint = Savepoint(depth);
    RunKept(savepoint.rollbackTo, "ROLLBACK TO " + savepoint.name);
}

// Statements go before the connection they belong to. A second call finds nothing left to do.
void Database::Close() {
    ReleaseOpenReads();
    control_ = {};
    savepoints_.clear();
    if (statements_ != nullptr) {
        statements_->Close();
        statements_.reset();
    }
    if (db_ != nullptr) {
        // The v2 form accepts statements that callers still hold; SQLite then frees the connection
        // when the last of them is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    transactionDepth_ = 0;
}

sqlite3* Database::Require() const {
    if (db_ == nullptr) Fail("The database is not open.");
    return db_;
}

void Database::Check(int rc, const std::string& what) const {
    // ROW and DONE are nonzero but report progress, not failure.
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Fail(what + ": " + message);
}

void Database::Exec(const std::string& sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(Require(), sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // Copied first, since the text belongs to SQLite and must be freed before either throw
        // below.
        std::string message = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        FailIfBusy(rc);
        Fail(message);
    }
}

Statement Database::Prepare(const std::string& sql) {
    sqlite3* db = Require();
    if (sqlite3_stmt* idle = statements_->Take(sql)) return Statement(db, idle, statements_);
    return Compile(sql, true);
}

Statement Database::Compile(const std::string& sql, bool reusable) {
    sqlite3* db = Require();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The length includes the terminating zero, which spares SQLite a copy of the text.
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()) + 1, &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        Fail(sqlite3_errmsg(db_));
    }
    // Kept for reuse only when the statement's own text is the whole text asked for.
    const char* compiled = stmt != nullptr ? sqlite3_sql(stmt) : nullptr;
    // SQLite keeps the text only up to the end of the statement: for "SELECT 1; " it holds "SELECT
    // 1;", which differs from the text asked for, so that one is not cached.
    const bool kept = reusable && compiled != nullptr && std::strcmp(compiled, sql.c_str()) == 0;
    // Takes the statement over before the tail is checked, so the throws below need no finalize of
    // their own.
    Statement result(db_, stmt, kept ? statements_ : nullptr);
    for (const char* p = tail; p != nullptr && *p != '\0'; ++p) {
        // A comment after the statement is refused too, as its first character is not in this
        // list.
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            Fail("Only one statement may be run at a time.");
        }
    }
    // Blank text or a lone comment compiles without an error but yields no statement.
    if (stmt == nullptr) Fail("The statement is empty.");
    return result;
}

void Database::Run(const std::string& sql) { Prepare(sql).Run(); }

void Database::AddOpenRead(OpenRead* read) {
    if (std::find(openReads_.begin(), openReads_.end(), read) == openReads_.end())
        openReads_.push_back(read);
}

void Database::RemoveOpenRead(OpenRead* read) {
    openReads_.erase(std::remove(openReads_.begin(), openReads_.end(), read), openReads_.end());
}

void Database::ReleaseOpenReads() {
    // Each Release removes itself from the list.
    std::vector<OpenRead*> reads = openReads_;
    // Walks the copy, because erasing from openReads_ during the loop would invalidate its
    // iterators.
    for (OpenRead* read : reads) read->Release();
}

bool Database::TableExists(const std::string& table) {
    Statement query =
        Prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE");
    query.Bind(1, Variant(table));
    return query.Step();
}

std::int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(Require()); }

int Database::Changes() const { return sqlite3_changes(Require()); }

// Ask right after the failure: a later call on the connection can replace the error code.
bool Database::LastErrorIsDuplicateKey() const {
    int code = sqlite3_extended_errcode(Require());
    return code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE;
}

// SQLite leaves autocommit mode at BEGIN and returns to it when the transaction ends, also when it
// rolls back by itself; CommitGroup::Ended relies on this.
bool Database::InTransaction() const { return sqlite3_get_autocommit(Require()) == 0; }

Database::DataStamp Database::Stamp(const std::uint64_t* tableChanges) const {
    if (db_ == nullptr || sqlite3_get_autocommit(db_) != 0) return {};
    const std::int64_t changes = sqlite3_total_changes64(db_);
    if (tableChanges == nullptr) return {true, changes_->generation, changes, 0};
    // The difference is the rows the hook missed. On a new connection, 5 hooked rows in another
    // table give 5 - 5 = 0 and this stamp stands still; one unhooked row gives 6 - 5 = 1 and moves
    // the stamp of every table.
    return {true, changes_->generation, changes - changes_->hooked, *tableChanges};
}

const std::uint64_t* Database::TableChanges(const std::string& table) {
    // The hook may have remembered this table as unwatched; without clearing that, its rows would
    // stay uncounted.
    changes_->met = {};
    return &changes_->tables.try_emplace(UpperName(table), 0).first->second;
}

void Database::CountRowWritten(void* state, int, const char*, const char* table, long long) {
    auto& changes = *static_cast<WriteCounts*>(state);
    // Counted for unwatched tables as well, or their rows would look like ones the hook missed.
    ++changes.hooked;
    if (std::uint64_t* count = changes.Count(table)) ++*count;
}

std::uint64_t* Database::WriteCounts::Count(const char* table) {
    for (const Met& known : met) {
        // The address is a quick filter; the text guards against a name that was freed and another
        // placed at the same address.
        if (known.name == table && known.text == table) return known.count;
    }
    auto found = tables.find(std::string_view(table));
    // Keys are upper case, so a name already in upper case is found above without building a
    // string.
    if (found == tables.end()) found = tables.find(UpperName(table));
    std::uint64_t* count = found == tables.end() ? nullptr : &found->second;
    Met& place = met[nextMet];
    // Slots are reused in turn, the oldest first: after 15 comes (15 + 1) % 16 = 0. Unwatched
    // tables take a slot too, which spares them the map lookups on their next row.
    nextMet = (nextMet + 1) % met.size();
    place.name = table;
    place.text = table;
    place.count = count;
    return count;
}

void Database::SetBusyTimeout(int milliseconds) {
    Check(sqlite3_busy_timeout(Require(), milliseconds), "busy timeout");
    // Stored only once SQLite has accepted it, since CommitGroup reads this value to restore the
    // wait after setting it to 0.
    busyTimeoutMs_ = milliseconds;
}

}  // namespace platform::store
