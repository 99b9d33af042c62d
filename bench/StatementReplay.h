#pragma once

#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StatementRecorder.h"

// Plain SQLite stepping recorded statements again on its own connection: each text prepared
// once, its values bound without a copy of the text (SQLITE_STATIC), as many rows stepped as
// the recording saw, each column of each row read. The connection has the product's settings
// (WAL, synchronous FULL, foreign keys, temp_store MEMORY).
class StatementReplay {
  public:
    explicit StatementReplay(const std::string& path);
    ~StatementReplay();
    StatementReplay(const StatementReplay&) = delete;
    StatementReplay& operator=(const StatementReplay&) = delete;

    // Steps the recorded statements of `phase`, in their order; exits on a failing statement.
    // A phase that only reads reads in one read transaction, as a browse holding its snapshot.
    void Run(const std::vector<StatementRecorder::Statement>& statements, int phase);
    // Called for each row stepped, in place of reading its columns' types.
    void OnRow(std::function<void(sqlite3_stmt*)> onRow) { onRow_ = std::move(onRow); }
    sqlite3* Db() const { return db_; }

  private:
    sqlite3_stmt* Prepared(const std::string& sql);
    void Step(sqlite3_stmt* statement, const StatementRecorder::Statement& recorded);

    sqlite3* db_ = nullptr;
    std::map<const std::string*, sqlite3_stmt*> statements_;
    std::function<void(sqlite3_stmt*)> onRow_;
};
