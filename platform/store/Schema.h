#pragma once

#include <string>
#include <vector>

#include "platform/store/Catalogue.h"
#include "platform/store/Database.h"

namespace platform::store {

// The SQL names of a table or column: "NAME" in double quotes (inner quotes doubled).
std::string QuoteName(const std::string& name);
// Column type: "TEXT COLLATE NOCASE", "INTEGER", "REAL" or "NUMERIC" (see FieldValue.h).
std::string ColumnType(const FieldDef& field);
// Stored fields of a view, in position order.
std::vector<const FieldDef*> StoredFields(const ViewDef& view);

// CREATE TABLE IF NOT EXISTS with one column per stored field, the primary key of key order 0
// (none when the view has no keys).
std::string CreateTableSql(const ViewDef& view);
// CREATE INDEX IF NOT EXISTS "<table>_K<n>" for key orders 1.. (named after the table).
std::vector<std::string> CreateIndexSql(const ViewDef& view);

// Creates one view's table and indexes (nothing when they already exist).
void CreateTable(Database& db, const ViewDef& view);
// Creates the table of every company view (not read-only, not of the system database), in one
// transaction; views sharing a table are created once (from the first such view).
void CreateSchema(Database& db, const Catalogue& catalogue);

}  // namespace platform::store
