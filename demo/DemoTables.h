#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Variant.h"
#include "platform/store/Database.h"
#include "platform/store/TableWriter.h"

namespace demo {

using Row = std::map<std::string, platform::Variant>;

// Inserts catalogue rows into one database, one prepared writer per view.
class DemoTables {
  public:
    explicit DemoTables(platform::store::Database& db) : db_(db) {}

    // Throws PlatformError for an unknown view, an unknown field or a refused row.
    void Insert(const std::string& viewId, const Row& row);
    platform::store::Database& Db() { return db_; }

  private:
    platform::store::Database& db_;
    std::map<std::string, std::unique_ptr<platform::store::TableWriter>> writers_;
};

// Money with two decimals from a whole number of cents.
platform::Variant Cents(std::int64_t cents);
// A whole quantity.
platform::Variant Quantity(std::int64_t quantity);

}  // namespace demo
