/*
 * Finds or compiles the UPDATE for a set of positions and keeps the list ordered by last use, so
 * the front entry is the one to drop.
 */
#include "platform/store/UpdateStatements.h"

#include <algorithm>

namespace platform::store {

Statement& UpdateStatements::For(Database& db, const std::vector<int>& positions) {
    auto found = std::find_if(kept_.begin(), kept_.end(),
                              [&](const Kept& kept) { return kept.positions == positions; });
    if (found != kept_.end()) {
        std::rotate(found, found + 1, kept_.end());
    } else {
        // Compiled before the eviction, so a failure here leaves the kept statements as they were.
        Statement statement = db.Prepare(layout_.UpdateSql(positions));
        if (kept_.size() >= kKept) kept_.erase(kept_.begin());
        kept_.push_back({positions, std::move(statement)});
    }
    // The reference holds until the next call, which may move or drop entries.
    Statement& statement = kept_.back().statement;
    statement.Reset();
    return statement;
}

}  // namespace platform::store
