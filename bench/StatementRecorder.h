#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// Records the statements every connection of the process steps while it is on, each with the
// values bound to it (read back from its expanded text) and the rows it stepped, so that plain
// SQLite can step the same statements with the same values again on a copy of the database
// (StatementReplay). Statements that triggers run are left out: the replayed statement runs
// its triggers itself.
class StatementRecorder {
  public:
    // One bound value as the expanded text shows it.
    struct Value {
        int type = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or NULL
        std::int64_t integer = 0;
        double real = 0;
        std::string bytes;  // text or blob
    };
    struct Statement {
        const std::string* sql = nullptr;           // the statement's text, as prepared
        std::vector<std::pair<int, Value>> values;  // parameter index, value
        long rows = 0;                              // rows stepped before the statement ended
        int phase = 0;
    };

    // Every connection opened after this call is traced (once per process).
    static void Install();
    static StatementRecorder& Instance();

    void Start(int phase);
    // Only statements of connections to this database file are recorded (all when empty).
    void OnlyFile(const std::string& path);
    void Stop() { recording_ = false; }
    const std::vector<Statement>& Statements() const { return statements_; }
    void Clear();

    // The trace callback (SQLITE_TRACE_STMT and SQLITE_TRACE_ROW), for a program that traces
    // its connections itself.
    static int Trace(unsigned event, void*, void* p, void* x);

  private:
    static int TraceConnection(sqlite3* db, const char**, const sqlite3_api_routines*);
    void Began(sqlite3_stmt* statement);
    void SteppedRow(sqlite3_stmt* statement);

    bool recording_ = false;
    int phase_ = 0;
    std::vector<Statement> statements_;
    std::set<std::string> texts_;              // each statement text once
    std::map<sqlite3_stmt*, size_t> current_;  // statement -> its latest record
    std::string onlyFile_;
    std::map<sqlite3*, bool> recorded_;  // connection -> whether its statements are recorded
};
