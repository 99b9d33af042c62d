/*
 * Writes rows through one INSERT that is compiled in the constructor and used again for each row.
 * A row starts out as the defaults of the stored fields, the given values are converted over them,
 * and only a complete row is bound and run.
 */
#include "platform/store/TableWriter.h"

#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Schema.h"

namespace platform::store {

namespace {

// Both lists grow in the same loop, so the nth "?" belongs to the nth stored field: two fields
// give two quoted names and "?, ?".
std::string InsertSql(const ViewDef& view) {
    std::string columns, marks;
    for (const FieldDef* field : StoredFields(view)) {
        columns += (columns.empty() ? "" : ", ") + QuoteName(field->name);
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT INTO " + QuoteName(view.table) + " (" + columns + ") VALUES (" + marks + ")";
}

}  // namespace

TableWriter::TableWriter(Database& db, const ViewDef& view)
    : view_(view), insert_(db.Prepare(InsertSql(view))) {}

void TableWriter::Insert(const std::map<std::string, Variant>& values) {
    std::vector<const FieldDef*> fields = StoredFields(view_);
    std::vector<Variant> row;
    row.reserve(fields.size());
    // Insert must see the fields in InsertSql's order, since row[i] goes to parameter i + 1.
    for (const FieldDef* field : fields) row.push_back(DefaultFieldValue(*field));
    for (const auto& [name, value] : values) {
        const FieldDef* field = view_.FindField(name);
        if (field == nullptr || !field->stored) {
            throw PlatformError(errors::kInvalidCall, "TableWriter",
                                "View " + view_.viewId + " has no stored field " + name + ".");
        }
        for (size_t i = 0; i < fields.size(); ++i) {
            // If two spellings reach the same field, the one later in the map wins.
            if (fields[i] == field) row[i] = CoerceFieldValue(*field, value);
        }
    }
    insert_.Reset();
    for (size_t i = 0; i < fields.size(); ++i) {
        insert_.Bind(static_cast<int>(i) + 1, ToColumnValue(*fields[i], row[i]));
    }
    insert_.Run();
}

void InsertRow(Database& db, const ViewDef& view, const std::map<std::string, Variant>& values) {
    // Compiles the INSERT on each call; for many rows, keep one TableWriter.
    TableWriter(db, view).Insert(values);
}

}  // namespace platform::store
