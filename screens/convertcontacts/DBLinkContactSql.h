/*
 * Adapts a DBLink to the ContactSql interface, giving counts as optional numbers and other
 * statements as a success flag.
 */
#pragma once

#include "screens/convertcontacts/ContactSql.h"

namespace qz {

class DBLink;

// ContactSql over the screen's SQL link.
class DBLinkContactSql : public ContactSql {
  public:
    explicit DBLinkContactSql(DBLink& link) : link_(link) {}

    std::optional<std::int32_t> Count(const std::string& statement) override;
    bool Run(const std::string& statement, const std::vector<std::string>& values) override;

  private:
    // Not owned; it must outlive this object.
    DBLink& link_;
};

}  // namespace qz
