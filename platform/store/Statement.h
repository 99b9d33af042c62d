#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

class StatementCache;

// What a statement that met a lock held longer than the busy wait reports.
inline constexpr const char* kBusyMessage =
    "The database is busy: another user kept it locked longer than the wait.";

// SQLite's storage class of a value.
enum class StorageClass { Integer, Real, Text, Blob, Null };

// One prepared SQLite statement (move-only). On destruction it goes back to the connection's
// statement cache when it came from one, else it is finalized.
// Bound values: Empty/Null -> NULL, yes/no and integers, dates, times -> INTEGER, doubles -> REAL,
// Decimal/Currency -> INTEGER when whole, else REAL, text -> TEXT, bytes -> BLOB.
// Failures throw PlatformError(errors::kDatabase).
class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, sqlite3_stmt* stmt, std::shared_ptr<StatementCache> cache = {})
        : db_(db), stmt_(stmt), cache_(std::move(cache)) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    // Parameter indexes count from 1, as SQLite numbers them.
    void Bind(int index, const Variant& value);
    void Bind(const std::string& name, const Variant& value);  // ":name", "@name" or "?NNN"
    void BindAll(const std::vector<Variant>& values);          // 1..n in order
    void BindText(int index, std::string_view text);
    void ClearBindings();

    // Binds texts and blobs without copying them, for values the caller keeps unchanged while
    // the scope lasts (a view's own record written by one step). When the scope ends the
    // statement is reset and its bindings cleared: it keeps no pointer into the values, also
    // after a failed step. Other bindings copy.
    class HeldBinds {
      public:
        explicit HeldBinds(Statement& statement) : statement_(statement) {}
        ~HeldBinds();
        HeldBinds(const HeldBinds&) = delete;
        HeldBinds& operator=(const HeldBinds&) = delete;

        void Bind(int index, const Variant& value);
        void BindText(int index, std::string_view text);
        // A value that does not outlive the scope (copied).
        void BindCopy(int index, std::string_view text) { statement_.BindText(index, text); }
        Statement& Bound() { return statement_; }

      private:
        Statement& statement_;
    };

    // Next row: true when a row came, false when done.
    bool Step();
    // Runs to the end, ignoring rows.
    void Run();
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int index) const;
    // Declared type of the table column behind a result column, "" for an expression.
    std::string ColumnDeclType(int index) const;
    // INTEGER -> Int64, REAL -> Double, TEXT -> Text, BLOB -> Bytes, NULL -> Null.
    Variant Column(int index) const;
    StorageClass ColumnClass(int index) const;
    std::int64_t ColumnInt64(int index) const;
    double ColumnDouble(int index) const;
    std::string ColumnText(int index) const;
    bool IsReadOnly() const;
    std::string Sql() const;
    bool IsValid() const { return stmt_ != nullptr; }
    sqlite3_stmt* Handle() const { return stmt_; }

  private:
    void Check(int rc, const char* what) const;
    sqlite3_stmt* Require() const;
    void LetGo() noexcept;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::shared_ptr<StatementCache> cache_;
};

}  // namespace platform::store
