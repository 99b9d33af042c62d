/*
 * Runs recorded statements again on a connection of its own, ending the process when an open,
 * prepare or step fails. Run first prepares the phase's statements to learn whether they all only
 * read, then has Step bind, fetch and reset each in order. Prepared statements are cached by the
 * address of their text, so callers must pass the recorder's own strings.
 */
#include "StatementReplay.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, message != nullptr ? message : "?");
        std::exit(1);
    }
}

void Bind(sqlite3_stmt* statement, int index, const StatementRecorder::Value& value) {
    switch (value.type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(statement, index, value.integer);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(statement, index, value.real);
            break;
        case SQLITE_TEXT:
            // data() is not null even for an empty string, so empty text does not turn into NULL.
            // The bytes must outlive the stepping.
            sqlite3_bind_text(statement, index, value.bytes.data(),
                              static_cast<int>(value.bytes.size()), SQLITE_STATIC);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(statement, index, value.bytes.data(),
                              static_cast<int>(value.bytes.size()), SQLITE_STATIC);
            break;
        default:
            sqlite3_bind_null(statement, index);
    }
}

}  // namespace

StatementReplay::StatementReplay(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        std::fprintf(stderr, "%s cannot be opened\n", path.c_str());
        std::exit(1);
    }
    // The journal mode is stored in the file; the other three settings last only as long as the
    // connection.
    Exec(db_, "PRAGMA journal_mode=WAL");
    Exec(db_, "PRAGMA synchronous=FULL");
    Exec(db_, "PRAGMA foreign_keys=ON");
    Exec(db_, "PRAGMA temp_store=MEMORY");
}

StatementReplay::~StatementReplay() {
    // sqlite3_close refuses a connection that still has unfinalized statements.
    for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

sqlite3_stmt* StatementReplay::Prepared(const std::string& sql) {
    sqlite3_stmt*& statement = statements_[&sql];
    if (statement == nullptr &&
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db_));
        std::exit(1);
    }
    return statement;
}

void StatementReplay::Step(sqlite3_stmt* statement, const StatementRecorder::Statement& recorded) {
    for (const auto& [index, value] : recorded.values) Bind(statement, index, value);
    long rows = 0;
    // The first step runs even for 0 recorded rows, so an insert takes effect; with 3 the loop
    // stops after the third row.
    do {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            std::fprintf(stderr, "%s: %s\n", recorded.sql->c_str(), sqlite3_errmsg(db_));
            std::exit(1);
        }
        if (onRow_) {
            onRow_(statement);
            // This jumps to the loop condition, so the row is still counted.
            continue;
        }
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            (void)sqlite3_column_type(statement, c);
    } while (++rows < recorded.rows);
    // Binding fails on a statement that is still mid-run, so it is reset before its next use.
    sqlite3_reset(statement);
}

void StatementReplay::Run(const std::vector<StatementRecorder::Statement>& statements, int phase) {
    bool readsOnly = true;
    for (const auto& recorded : statements) {
        if (recorded.phase != phase) continue;
        sqlite3_stmt* statement = Prepared(*recorded.sql);
        // Nothing is stepped in this pass, so the autocommit test shows whether an earlier phase
        // left a transaction open, inside which BEGIN would fail.
        readsOnly =
            readsOnly && sqlite3_stmt_readonly(statement) != 0 && sqlite3_get_autocommit(db_) != 0;
    }
    if (readsOnly) Exec(db_, "BEGIN");
    for (const auto& recorded : statements)
        if (recorded.phase == phase) Step(Prepared(*recorded.sql), recorded);
    if (readsOnly) Exec(db_, "COMMIT");
}
