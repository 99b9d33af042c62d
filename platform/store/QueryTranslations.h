#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/Catalogue.h"
#include "platform/store/Statement.h"

namespace platform::store {

class Database;

// A query's result columns as the query view shows them: its definition, with the columns as
// fields.
struct QueryColumns {
    ViewDef def;
    std::vector<bool> fromCatalogue;  // the field keeps a catalogue field's definition
};

// What the query view keeps of one statement while the schema stays.
struct QueryTranslation {
    std::uint64_t id = 0;  // never the same for two translations of one QueryTranslations
    std::string sql;       // as SQLite runs it
    // The result columns, described by the statement's first run (none before); shared with the
    // views that show them, so a view keeps them when the translation is forgotten.
    std::shared_ptr<const QueryColumns> columns;
    // The statement compiled, reset and without values, while no view runs it.
    Statement idle;
};

// Query statements as SQLite runs them, each translated and described once while the database's
// schema stays as it was (PRAGMA schema_version): a statement run again, with other values
// bound, is not looked up in the schema again nor compiled again. The schema version is asked once
// per read transaction: inside a transaction that only reads, and while the connection has seen no
// change of the database (SQLITE_FCNTL_DATA_VERSION), the schema cannot have changed. At most
// kMaxStatements are kept.
class QueryTranslations {
  public:
    static constexpr std::size_t kMaxStatements = 256;

    // The kept translation of `statement`, or the one `translate` gives (then kept). The
    // reference holds until the next call.
    QueryTranslation& Find(Database& db, const std::string& statement,
                           const std::function<std::string()>& translate);

  private:
    // Forgets every statement when the schema changed since the last call.
    void CheckSchema(Database& db);
    // The connection's data version while a read transaction is open, else -1.
    static std::int64_t ReadingDataVersion(Database& db);

    std::uint64_t lastId_ = 0;
    std::int64_t schemaVersion_ = -1;
    std::int64_t checkedDataVersion_ = -1;  // where the version was last asked, -1 for nowhere
    Statement version_;                     // PRAGMA schema_version, reset
    std::unordered_map<std::string, QueryTranslation> translated_;
};

}  // namespace platform::store
