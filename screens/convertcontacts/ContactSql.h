#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::store {
class View;
}

namespace qz {

// The plain SQL that the conversion runs: record counts and one update statement.
class ContactSql {
  public:
    virtual ~ContactSql() = default;
    // The first column of the statement's first row as a count; none when the statement does
    // not run or gives no row.
    virtual std::optional<std::int32_t> Count(const std::string& statement) = 0;
    // Runs a statement with its "?" parameters bound to the values, in order; false when it
    // fails (its message is on the session's error stack).
    virtual bool Run(const std::string& statement, const std::vector<std::string>& values) = 0;

    // The records of `table` under `condition` (none: every record); none when the count fails.
    std::optional<std::int32_t> CountRecords(const std::string& table,
                                             const std::string& condition);
};

// The count statement of CountRecords.
std::string CountStatement(const std::string& table, const std::string& condition);

// ContactSql over query views (CS0120) that `openQueryView` opens, one per statement.
class QueryViewContactSql : public ContactSql {
  public:
    using Opener = std::function<std::unique_ptr<platform::store::View>()>;
    explicit QueryViewContactSql(Opener openQueryView) : open_(std::move(openQueryView)) {}

    std::optional<std::int32_t> Count(const std::string& statement) override;
    bool Run(const std::string& statement, const std::vector<std::string>& values) override;

  private:
    Opener open_;
};

}  // namespace qz
