#include "platform/store/StatementCache.h"

#include <sqlite3.h>

namespace platform::store {

sqlite3_stmt* StatementCache::Take(const std::string& sql) {
    auto found = bySql_.find(sql);
    if (found == bySql_.end()) return nullptr;
    Position position = found->second;
    sqlite3_stmt* stmt = position->second;
    bySql_.erase(found);
    idle_.erase(position);
    return stmt;
}

void StatementCache::Give(std::string sql, sqlite3_stmt* stmt) noexcept {
    if (stmt == nullptr) return;
    // A failed step leaves its error on reset; it was reported when the step failed.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (closed_) {
        sqlite3_finalize(stmt);
        return;
    }
    try {
        idle_.emplace_back(std::move(sql), stmt);
        try {
            bySql_.emplace(idle_.back().first, std::prev(idle_.end()));
        } catch (...) {
            idle_.pop_back();
            throw;
        }
    } catch (...) {
        sqlite3_finalize(stmt);
        return;
    }
    if (idle_.size() > kCapacity) FinalizeOldest();
}

void StatementCache::FinalizeOldest() noexcept {
    Position oldest = idle_.begin();
    auto range = bySql_.equal_range(oldest->first);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == oldest) {
            bySql_.erase(it);
            break;
        }
    }
    sqlite3_finalize(oldest->second);
    idle_.erase(oldest);
}

void StatementCache::Close() noexcept {
    closed_ = true;
    bySql_.clear();
    for (Entry& entry : idle_) sqlite3_finalize(entry.second);
    idle_.clear();
}

}  // namespace platform::store
