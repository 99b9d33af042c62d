#pragma once

#include <map>
#include <string>

#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"

namespace platform::store {

// Inserts rows into a view's table for loaders (the demo data writer): values by field name
// (case-insensitive), each checked and converted as a put without verification would; fields
// not given take their default. No business rules run. The caller holds the transaction.
class TableWriter {
  public:
    TableWriter(Database& db, const ViewDef& view);

    // Throws PlatformError naming the field for an unknown name or a bad value, and
    // PlatformError(kDatabase) for a refused row (duplicate key ...). Nothing is written then.
    void Insert(const std::map<std::string, Variant>& values);

  private:
    const ViewDef& view_;
    Statement insert_;
};

// One row through a TableWriter.
void InsertRow(Database& db, const ViewDef& view, const std::map<std::string, Variant>& values);

}  // namespace platform::store
