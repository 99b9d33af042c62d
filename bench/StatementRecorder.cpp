/*
 * Turns SQLite's trace events into a list of executed statements. A hook on new connections sends
 * their events to one shared recorder: a start event adds a record with the text, phase and bound
 * values, and later row events raise that record's row count. SQLite's trace gives no separate
 * list of bound values, so they are parsed out by walking the SQL text and its expanded form in
 * step. Events change nothing before Start or after Stop.
 */
#include "StatementRecorder.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The quoted literal or name starting at `at` (which holds the quote), through its closing quote.
size_t QuotedEnd(const char* text, size_t at) {
    const char quote = text[at] == '[' ? ']' : text[at];
    size_t i = at + 1;
    while (text[i] != '\0') {
        if (text[i] == quote) {
            // A doubled quote stands for one quote inside the literal, except in brackets: 'it''s'
            // at 0 ends at 7.
            if (quote != ']' && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// Reads the literal SQLite wrote for a bound value at `at` of the expanded text.
StatementRecorder::Value ReadLiteral(const char* text, size_t& at) {
    StatementRecorder::Value value;
    if (std::strncmp(text + at, "NULL", 4) == 0) {
        at += 4;
        return value;
    }
    if (text[at] == '\'') {
        value.type = SQLITE_TEXT;
        for (size_t i = at + 1; text[i] != '\0'; ++i) {
            if (text[i] == '\'') {
                if (text[i + 1] != '\'') {
                    at = i + 1;
                    return value;
                }
                ++i;
            }
            value.bytes += text[i];
        }
        // With no closing quote, moving to the end also stops the walk in BoundValues.
        at = std::strlen(text);
        return value;
    }
    if ((text[at] == 'x' || text[at] == 'X') && text[at + 1] == '\'') {
        value.type = SQLITE_BLOB;
        size_t i = at + 2;
        // Two digits make one byte: 4A gives 4 * 16 + 10 = 74.
        for (; text[i] != '\0' && text[i] != '\''; i += 2)
            value.bytes += static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
        at = text[i] == '\0' ? i : i + 1;
        return value;
    }
    size_t end = at;
    bool real = false;
    while (text[end] == '-' || text[end] == '+' || text[end] == '.' || text[end] == 'e' ||
           text[end] == 'E' || std::isdigit(static_cast<unsigned char>(text[end]))) {
        // A point or an exponent makes the number a double, so 2.0 and 2 keep different types.
        real = real || text[end] == '.' || text[end] == 'e' || text[end] == 'E';
        ++end;
    }
    const std::string number(text + at, end - at);
    at = end;
    if (real) {
        value.type = SQLITE_FLOAT;
        value.real = std::strtod(number.c_str(), nullptr);
    } else {
        value.type = SQLITE_INTEGER;
        value.integer = std::strtoll(number.c_str(), nullptr, 10);
    }
    return value;
}

// The values bound to `statement`, by parameter index: its text and its expanded text are
// walked side by side; where the text holds a parameter, the expanded text holds its literal.
std::vector<std::pair<int, StatementRecorder::Value>> BoundValues(sqlite3_stmt* statement) {
    std::vector<std::pair<int, StatementRecorder::Value>> values;
    if (sqlite3_bind_parameter_count(statement) == 0) return values;
    const char* sql = sqlite3_sql(statement);
    char* expanded = sqlite3_expanded_sql(statement);
    if (sql == nullptr || expanded == nullptr) {
        sqlite3_free(expanded);
        return values;
    }
    size_t s = 0, e = 0;
    int last = 0;
    // For a=? AND b=? bound to 12 and 'x', s and e are both 2 at the first parameter, then 10 and
    // 11 at the second, because 12 is one character longer than its mark.
    while (sql[s] != '\0' && expanded[e] != '\0') {
        const char c = sql[s];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            // Quoted text is the same in both strings, so e moves by the same length and a ?
            // inside it is not taken for a parameter.
            const size_t end = QuotedEnd(sql, s);
            e += end - s;
            s = end;
        } else if (c == '?' || c == ':' || c == '@' || c == '$') {
            size_t end = s + 1;
            while (IsWordCharacter(sql[end])) ++end;
            int index = 0;
            if (c == '?') {
                index = end > s + 1 ? std::atoi(std::string(sql + s + 1, end - s - 1).c_str())
                                    : last + 1;
            } else {
                index =
                    sqlite3_bind_parameter_index(statement, std::string(sql + s, end - s).c_str());
            }
            // A bare ? takes the number after the largest so far: ?3, ?1, ? gives 3, 1, 4.
            last = index > last ? index : last;
            values.emplace_back(index, ReadLiteral(expanded, e));
            s = end;
        } else {
            ++s;
            ++e;
        }
    }
    sqlite3_free(expanded);
    return values;
}

}  // namespace

StatementRecorder& StatementRecorder::Instance() {
    static StatementRecorder recorder;
    return recorder;
}

void StatementRecorder::Install() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(TraceConnection));
}

int StatementRecorder::TraceConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, Trace, nullptr);
    // Any other result would make opening the connection fail.
    return SQLITE_OK;
}

int StatementRecorder::Trace(unsigned event, void*, void* p, void* x) {
    StatementRecorder& recorder = Instance();
    // Connections stay traced after Stop, so this flag is what ends the recording.
    if (!recorder.recording_) return 0;
    auto* statement = static_cast<sqlite3_stmt*>(p);
    if (event == SQLITE_TRACE_STMT) {
        const char* text = static_cast<const char*>(x);
        if (text != nullptr && std::strncmp(text, "--", 2) == 0) return 0;  // a trigger's
        recorder.Began(statement);
    } else if (event == SQLITE_TRACE_ROW) {
        recorder.SteppedRow(statement);
    }
    return 0;
}

void StatementRecorder::Start(int phase) {
    phase_ = phase;
    recording_ = true;
}

void StatementRecorder::OnlyFile(const std::string& path) {
    onlyFile_ = std::filesystem::weakly_canonical(path).string();
    // The cached verdicts were made against the previous path.
    recorded_.clear();
}

void StatementRecorder::Clear() {
    statements_.clear();
    // current_ holds indexes into statements_ and must be emptied with it. texts_ stays, so text
    // pointers already handed out remain valid.
    current_.clear();
}

void StatementRecorder::Began(sqlite3_stmt* statement) {
    const char* sql = sqlite3_sql(statement);
    if (sql == nullptr) return;
    if (!onlyFile_.empty()) {
        sqlite3* db = sqlite3_db_handle(statement);
        auto [entry, added] = recorded_.try_emplace(db, false);
        if (added) {
            const char* file = sqlite3_db_filename(db, "main");
            // An in-memory or temporary database has an empty file name and is left out.
            entry->second = file != nullptr && *file != '\0' &&
                            std::filesystem::weakly_canonical(file).string() == onlyFile_;
        }
        if (!entry->second) return;
    }
    Statement recorded;
    // Set nodes never move, so this address stays valid and equal texts share it; StatementReplay
    // uses it as its key.
    recorded.sql = &*texts_.insert(sql).first;
    recorded.values = BoundValues(statement);
    recorded.phase = phase_;
    // Taken before the push, the size is the new record's index, which stays right when the vector
    // reallocates.
    current_[statement] = statements_.size();
    statements_.push_back(std::move(recorded));
}

void StatementRecorder::SteppedRow(sqlite3_stmt* statement) {
    // A statement begun while recording was off, or on another file, may have no record.
    const auto found = current_.find(statement);
    if (found != current_.end()) ++statements_[found->second].rows;
}
