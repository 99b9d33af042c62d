#include "platform/store/StatementCache.h"

#include <sqlite3.h>

#include <algorithm>

namespace platform::store {

namespace {

// Nodes kept for reuse: as many as statements are in use at once, in practice.
constexpr std::size_t kSpareNodes = 64;

}  // namespace

sqlite3_stmt* StatementCache::Take(std::string_view sql) {
    auto found = idle_.find(sql);
    if (found == idle_.end()) return nullptr;
    sqlite3_stmt* stmt = found->second.stmt;
    Map::node_type node = idle_.extract(found);
    if (spare_.size() < kSpareNodes) {
        try {
            spare_.push_back(std::move(node));
        } catch (...) {
            // the node is freed
        }
    }
    return stmt;
}

void StatementCache::Give(sqlite3_stmt* stmt) noexcept {
    if (stmt == nullptr) return;
    // A failed step leaves its error on reset; it was reported when the step failed.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const char* sql = sqlite3_sql(stmt);
    if (closed_ || sql == nullptr) {
        sqlite3_finalize(stmt);
        return;
    }
    const Idle idle{stmt, ++gives_};
    try {
        if (spare_.empty()) {
            idle_.emplace(std::string_view(sql), idle);
        } else {
            Map::node_type node = std::move(spare_.back());
            spare_.pop_back();
            node.key() = std::string_view(sql);
            node.mapped() = idle;
            idle_.insert(std::move(node));
        }
    } catch (...) {
        sqlite3_finalize(stmt);
        return;
    }
    if (idle_.size() > kCapacity) FinalizeOldest();
}

void StatementCache::FinalizeOldest() noexcept {
    auto oldest = std::min_element(idle_.begin(), idle_.end(), [](const auto& a, const auto& b) {
        return a.second.given < b.second.given;
    });
    sqlite3_stmt* stmt = oldest->second.stmt;
    idle_.erase(oldest);  // before its text goes with it
    sqlite3_finalize(stmt);
}

void StatementCache::Close() noexcept {
    closed_ = true;
    // Clearing reads no key, so the texts may go first.
    for (auto& [sql, idle] : idle_) sqlite3_finalize(idle.stmt);
    idle_.clear();
    spare_.clear();
}

}  // namespace platform::store
