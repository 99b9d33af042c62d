#include "platform/store/QueryTranslations.h"

#include <sqlite3.h>

#include "platform/store/Database.h"

namespace platform::store {

QueryTranslation& QueryTranslations::Find(Database& db, const std::string& statement,
                                          const std::function<std::string()>& translate) {
    CheckSchema(db);
    if (translated_.size() >= kMaxStatements) translated_.clear();
    const auto kept = translated_.find(statement);
    if (kept != translated_.end()) return kept->second;
    QueryTranslation translation;
    translation.id = ++lastId_;
    translation.sql = translate();
    return translated_.emplace(statement, std::move(translation)).first->second;
}

void QueryTranslations::CheckSchema(Database& db) {
    const std::int64_t dataVersion = ReadingDataVersion(db);
    if (dataVersion >= 0 && dataVersion == checkedDataVersion_) return;
    // The question stays compiled for the connection it was compiled on.
    if (!version_.IsValid() || sqlite3_db_handle(version_.Handle()) != db.Handle())
        version_ = db.Prepare("PRAGMA schema_version");
    const std::int64_t schemaVersion = version_.Step() ? version_.ColumnInt64(0) : -1;
    version_.Reset();
    if (schemaVersion != schemaVersion_) {
        translated_.clear();
        schemaVersion_ = schemaVersion;
    }
    checkedDataVersion_ = ReadingDataVersion(db);
}

std::int64_t QueryTranslations::ReadingDataVersion(Database& db) {
    // A transaction that writes may change the schema on this connection at any statement.
    if (sqlite3_txn_state(db.Handle(), "main") != SQLITE_TXN_READ) return -1;
    unsigned int version = 0;
    // A null name is the main database, without looking the name up.
    if (sqlite3_file_control(db.Handle(), nullptr, SQLITE_FCNTL_DATA_VERSION, &version) !=
        SQLITE_OK)
        return -1;
    return version;
}

}  // namespace platform::store
