#include "platform/store/QueryTranslations.h"

#include "platform/store/Database.h"

namespace platform::store {

std::string QueryTranslations::Translated(Database& db, const std::string& statement,
                                          const std::function<std::string()>& translate) {
    Statement version = db.Prepare("PRAGMA schema_version");
    const std::int64_t schemaVersion = version.Step() ? version.ColumnInt64(0) : -1;
    version.Reset();
    if (schemaVersion != schemaVersion_ || translated_.size() >= kMaxStatements) {
        translated_.clear();
        schemaVersion_ = schemaVersion;
    }
    const auto kept = translated_.find(statement);
    if (kept != translated_.end()) return kept->second;
    std::string sql = translate();
    translated_.emplace(statement, sql);
    return sql;
}

}  // namespace platform::store
