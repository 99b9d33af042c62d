#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/Statement.h"
#include "platform/store/StatementCache.h"

struct sqlite3;

namespace platform::store {

enum class OpenMode { ReadWrite, ReadOnly, Create };

// One SQLite connection to a company or system database.
// Open sets WAL, foreign keys on, trusted_schema off, double-quoted string literals off and a
// busy timeout: a database another connection is writing is waited for, not reported.
// Statements are compiled once per connection: Prepare and Run take an idle one of the same text
// from the connection's StatementCache when there is one, and a Statement goes back there when
// it is destroyed. Close finalizes them.
// Every failure throws PlatformError(errors::kDatabase) naming the file and SQLite's message;
// a lock still held when the wait runs out throws errors::kDatabaseBusy with kBusyMessage;
// a missing file (ReadWrite/ReadOnly) or one that is not a database fails Open.
class Database {
  public:
    static constexpr int kBusyTimeoutMs = 10000;

    // A read that keeps its statement open between calls. Before the connection begins a
    // write or rolls one back, every open read lets go of its statement (so a write never meets
    // a stale read snapshot and a rollback never aborts a browse); it opens again where it was.
    class OpenRead {
      public:
        virtual ~OpenRead() = default;
        virtual void Release() = 0;
    };

    Database() = default;
    Database(const std::string& path, OpenMode mode) { Open(path, mode); }
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;

    void Open(const std::string& path, OpenMode mode);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsReadOnly() const { return mode_ == OpenMode::ReadOnly; }
    const std::string& Path() const { return path_; }

    // Runs statements without parameters (DDL, PRAGMA, several separated by ';').
    void Exec(const std::string& sql);
    // Exactly one statement; trailing text other than blanks and ';' is refused.
    Statement Prepare(const std::string& sql);
    // Prepares and runs one statement without parameters, ignoring rows (BEGIN, COMMIT, ...).
    void Run(const std::string& sql);
    bool TableExists(const std::string& table);

    std::int64_t LastInsertRowId() const;
    int Changes() const;
    bool InTransaction() const;
    // How long a database locked by another connection is waited for (kBusyTimeoutMs at Open).
    void SetBusyTimeout(int milliseconds);
    int BusyTimeout() const { return busyTimeoutMs_; }
    // The last failure was a duplicate primary key or unique index value.
    bool LastErrorIsDuplicateKey() const;
    void AddOpenRead(OpenRead* read);
    void RemoveOpenRead(OpenRead* read);
    void ReleaseOpenReads();

    // Where the connection's data stands inside a transaction: two equal stamps taken in the
    // same transaction mean no row was written, no savepoint rolled back and the transaction
    // neither committed nor rolled back in between, so a row read at the first reads the same
    // at the second (no other connection writes inside this connection's transaction or changes
    // the snapshot it reads). Outside a transaction a stamp is not valid; stamps of two
    // transactions begun through BeginTransaction never compare equal.
    // A stamp of one table (`Stamp(TableChanges(table))`) stands still while the connection
    // writes other tables: the update hook counts the rows written per table, and a change the
    // hook did not see (a table without rowid, a trigger's) moves every table's stamp.
    struct DataStamp {
        bool valid = false;
        std::uint64_t generation = 0;
        std::int64_t changes = 0;
        std::uint64_t tableChanges = 0;
        bool operator==(const DataStamp&) const = default;
    };
    DataStamp Stamp(const std::uint64_t* tableChanges = nullptr) const;
    // The count of rows of `table` written on this connection; the address stays valid while
    // the connection is open.
    const std::uint64_t* TableChanges(const std::string& table);
    // `stamp` is valid and the connection's data stands where it stood then.
    bool Unchanged(const DataStamp& stamp) const { return stamp.valid && Stamp() == stamp; }
    // A savepoint was rolled back (a whole transaction's end is seen by the connection's hooks).
    void NoteRollback() { ++changes_->generation; }
    // Runs "BEGIN" (or "BEGIN IMMEDIATE"): stamps taken before no longer hold, since a read-only
    // transaction ends without a hook and other connections may have written since.
    void BeginTransaction(bool immediate);
    // "COMMIT" and "ROLLBACK".
    void CommitTransaction() { RunKept(control_[kCommit], "COMMIT"); }
    void RollbackTransaction() { RunKept(control_[kRollback], "ROLLBACK"); }
    // "SAVEPOINT qz_spN", "RELEASE qz_spN" and "ROLLBACK TO qz_spN" for nesting depth N (>= 1).
    void OpenSavepoint(int depth);
    void ReleaseSavepoint(int depth);
    void RollbackToSavepoint(int depth);

    // Nesting depth of open Transaction scopes (used by Transaction for savepoints).
    int& TransactionDepth() { return transactionDepth_; }

    sqlite3* Handle() const { return db_; }
    // Throws PlatformError(kDatabase) with `what` and SQLite's message when rc is an error.
    void Check(int rc, const std::string& what) const;

  private:
    // The update hook: one row of `table` inserted, updated or deleted.
    static void CountRowWritten(void* changes, int, const char*, const char* table, long long);
    void Configure();
    sqlite3* Require() const;
    // Compiles one statement; `reusable`: it goes back to the statement cache when let go.
    Statement Compile(const std::string& sql, bool reusable);
    // Runs a transaction-control statement compiled on its first use and kept until Close.
    void RunKept(Statement& kept, const std::string& sql);
    // The savepoint statements of nesting depth `depth`, their texts made on first use.
    struct SavepointStatements {
        std::string name;
        Statement open, release, rollbackTo;
    };
    SavepointStatements& Savepoint(int depth);

    sqlite3* db_ = nullptr;
    std::string path_;
    OpenMode mode_ = OpenMode::ReadWrite;
    int transactionDepth_ = 0;
    int busyTimeoutMs_ = kBusyTimeoutMs;
    std::vector<OpenRead*> openReads_;
    std::shared_ptr<StatementCache> statements_;
    // Transaction control, compiled once per connection (no text built or looked up per use).
    enum Control { kBegin, kBeginImmediate, kCommit, kRollback, kControlCount };
    std::array<Statement, kControlCount> control_;
    std::vector<SavepointStatements> savepoints_;  // depth 1 first
    // Counts the transactions ended and the savepoints rolled back, and the rows written per
    // table; the connection's hooks hold its address, so it stays put when the Database moves.
    // Each connection's generations start in a range of their own, so the stamps of two
    // connections never compare equal (a connection opened where a closed one stood included).
    static std::uint64_t FirstGeneration();
    struct WriteCounts {
        std::uint64_t generation = FirstGeneration();
        std::int64_t hooked = 0;  // rows the update hook saw written, all tables
        std::map<std::string, std::uint64_t, std::less<>> tables;  // by upper-case name
        // The tables the hook met lately, by the address and the text of the name SQLite
        // passed (its schema's, which stays put while the schema does), and their counts
        // (nullptr: no view watches the table); forgotten when a view watches one more.
        struct Met {
            const char* name = nullptr;
            std::string text;
            std::uint64_t* count = nullptr;
        };
        std::array<Met, 16> met;
        std::size_t nextMet = 0;
        std::uint64_t* Count(const char* table);
    };
    std::unique_ptr<WriteCounts> changes_ = std::make_unique<WriteCounts>();
};

}  // namespace platform::store
