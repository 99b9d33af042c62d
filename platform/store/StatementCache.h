#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

// The compiled statements of one connection that nobody uses at the moment, kept by their SQL
// text so that running the same text again skips the compiler. An idle statement is reset and
// its bindings cleared, so it holds no read snapshot and no values. At most kCapacity are kept;
// beyond that the one idle longest is finalized. Close finalizes the idle ones; a statement
// given back after Close is finalized at once.
class StatementCache {
  public:
    static constexpr std::size_t kCapacity = 256;

    StatementCache() = default;
    ~StatementCache() { Close(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // An idle statement compiled from exactly this text (the caller now owns it), or nullptr.
    sqlite3_stmt* Take(const std::string& sql);
    // Takes back a statement compiled from `sql` that its user no longer needs.
    void Give(std::string sql, sqlite3_stmt* stmt) noexcept;
    void Close() noexcept;
    std::size_t IdleCount() const { return idle_.size(); }

  private:
    using Entry = std::pair<std::string, sqlite3_stmt*>;
    using Position = std::list<Entry>::iterator;

    void FinalizeOldest() noexcept;

    bool closed_ = false;
    std::list<Entry> idle_;  // longest idle first
    std::unordered_multimap<std::string, Position> bySql_;
};

}  // namespace platform::store
