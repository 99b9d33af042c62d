/*
 * Builds the SQL for a view's table and indexes and runs it, for one view or for a whole catalogue
 * in one transaction. Every statement says IF NOT EXISTS, so a second run leaves an existing table
 * as it is, even when the view's fields have changed since.
 */
#include "platform/store/Schema.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/base/PlatformError.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Transaction.h"

namespace platform::store {

namespace {

// Empty for a key without segments; callers skip such keys, since "()" is no valid column list.
std::string ColumnList(const KeyDef& key) {
    std::string list;
    for (const std::string& segment : key.segments) {
        if (!list.empty()) list += ", ";
        list += QuoteName(segment);
    }
    return list;
}

std::string DefaultClause(const FieldDef& field) {
    // With NOT NULL and a default, an insert that leaves a column out stores '' or 0.
    return field.type == FieldType::Text ? " NOT NULL DEFAULT ''" : " NOT NULL DEFAULT 0";
}

}  // namespace

std::string QuoteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        // A quote inside is doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string ColumnType(const FieldDef& field) {
    switch (field.type) {
        case FieldType::Text:
            return "TEXT COLLATE NOCASE";
        case FieldType::Real:
            return "REAL";
        case FieldType::Decimal:
            return "NUMERIC";
        default:
            break;
    }
    return "INTEGER";
}

// The pointers lead into view.fields and hold only while that vector lives unchanged.
std::vector<const FieldDef*> StoredFields(const ViewDef& view) {
    std::vector<const FieldDef*> fields;
    for (const FieldDef& field : view.fields) {
        if (field.stored) fields.push_back(&field);
    }
    return fields;
}

std::string CreateTableSql(const ViewDef& view) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + QuoteName(view.table) + " (";
    bool first = true;
    for (const FieldDef* field : StoredFields(view)) {
        sql += (first ? "\n  " : ",\n  ") + QuoteName(field->name) + " " + ColumnType(*field) +
               DefaultClause(*field);
        first = false;
    }
    if (!view.keys.empty() && !view.keys[0].segments.empty()) {
        sql += ",\n  PRIMARY KEY (" + ColumnList(view.keys[0]) + ")";
    }
    return sql + "\n)";
}

std::vector<std::string> CreateIndexSql(const ViewDef& view) {
    std::vector<std::string> statements;
    for (size_t order = 1; order < view.keys.size(); ++order) {
        if (view.keys[order].segments.empty()) continue;
        // Table ITEM with key order 2 gives ITEM_K2. A skipped key keeps its number, so the
        // others' names do not shift.
        std::string name = view.table + "_K" + std::to_string(order);
        statements.push_back("CREATE INDEX IF NOT EXISTS " + QuoteName(name) + " ON " +
                             QuoteName(view.table) + " (" + ColumnList(view.keys[order]) + ")");
    }
    return statements;
}

void CreateTable(Database& db, const ViewDef& view) {
    if (view.table.empty()) {
        throw PlatformError(errors::kInvalidCall, "Schema",
                            "View " + view.viewId + " names no table.");
    }
    db.Exec(CreateTableSql(view));
    for (const std::string& statement : CreateIndexSql(view)) db.Exec(statement);
}

void CreateSchema(Database& db, const Catalogue& catalogue) {
    Transaction transaction(db);
    std::set<std::string> created;
    for (const ViewDef& view : catalogue.Views()) {
        if (view.readOnly || view.systemDatabase || view.table.empty()) continue;
        // SQLite ignores case in table names, so "Item" and "ITEM" are one table. Fields that only
        // a later view has get no column.
        if (!created.insert(UpperCase(view.table)).second) continue;
        CreateTable(db, view);
    }
    transaction.Commit();
}

}  // namespace platform::store
