#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

// The compiled statements of one connection that nobody uses at the moment, kept by their SQL
// text so that running the same text again skips the compiler. An idle statement is reset and
// its bindings cleared, so it holds no read snapshot and no values. At most kCapacity are kept;
// beyond that the one idle longest is finalized. Close finalizes the idle ones; a statement
// given back after Close is finalized at once.
// An idle statement is found by the text SQLite keeps with it, so neither taking nor giving
// back copies the text; the map's nodes are kept for reuse, so neither allocates once warm.
class StatementCache {
  public:
    static constexpr std::size_t kCapacity = 256;

    StatementCache() = default;
    ~StatementCache() { Close(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // An idle statement compiled from exactly this text (the caller now owns it), or nullptr.
    sqlite3_stmt* Take(std::string_view sql);
    // Takes back a statement that its user no longer needs (kept by its own text).
    void Give(sqlite3_stmt* stmt) noexcept;
    void Close() noexcept;
    std::size_t IdleCount() const { return idle_.size(); }

  private:
    struct Idle {
        sqlite3_stmt* stmt = nullptr;
        std::uint64_t given = 0;  // when it came back: the lowest is idle longest
    };
    using Map = std::unordered_multimap<std::string_view, Idle>;

    void FinalizeOldest() noexcept;

    bool closed_ = false;
    std::uint64_t gives_ = 0;
    // Keyed by sqlite3_sql() of the statement: the text stays put while the statement is idle (a
    // recompile after a schema change, which replaces it, happens only in a step).
    Map idle_;
    std::vector<Map::node_type> spare_;  // nodes of statements taken, for the next Give
};

}  // namespace platform::store
