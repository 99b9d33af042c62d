#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace platform::store {

class Database;

// Query statements as SQLite runs them, each translated once while the database's schema stays
// as it was (PRAGMA schema_version): a statement run again, with other values bound, is not
// looked up in the schema again. At most kMaxStatements are kept.
class QueryTranslations {
  public:
    static constexpr std::size_t kMaxStatements = 256;

    // The kept translation of `statement`, or the one `translate` gives (then kept).
    std::string Translated(Database& db, const std::string& statement,
                           const std::function<std::string()>& translate);

  private:
    std::int64_t schemaVersion_ = -1;
    std::unordered_map<std::string, std::string> translated_;
};

}  // namespace platform::store
