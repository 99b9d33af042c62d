#include "platform/store/TableLayout.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Schema.h"

namespace platform::store {

namespace {

// The field's value from the row's column. A text column is trimmed where SQLite holds it and
// copied once.
void DecodeColumn(const FieldDef& field, const Statement& row, int column, Variant& value) {
    if (field.type == FieldType::Text && row.ColumnClass(column) == StorageClass::Text) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.Handle(), column));
        const std::string_view stored(
            text,
            text != nullptr ? static_cast<size_t>(sqlite3_column_bytes(row.Handle(), column)) : 0);
        value = Variant(std::string(platform::TrimRight(stored, kSpaces)));
        return;
    }
    value = FromColumnValue(field, row.Column(column));
}

}  // namespace

TableLayout::TableLayout(const ViewDef& def) : def_(def), table_(QuoteName(def.table)) {
    for (size_t i = 0; i < def.fields.size(); ++i) {
        if (!def.fields[i].stored) continue;
        stored_.push_back(static_cast<int>(i));
        selectList_ += (selectList_.empty() ? "" : ", ") + QuoteName(def.fields[i].name);
    }
    for (const KeyDef& key : def.keys) {
        std::vector<int> positions;
        for (const std::string& segment : key.segments) {
            int position = def.PositionOf(segment);
            if (position < 0) {
                throw PlatformError(
                    errors::kInvalidCall, def.viewId,
                    "Key segment " + segment + " is not a field of view " + def.viewId + ".");
            }
            positions.push_back(position);
        }
        keys_.push_back(std::move(positions));
    }
}

size_t TableLayout::StoredIndex(int position) const {
    auto found = std::find(stored_.begin(), stored_.end(), position);
    if (found == stored_.end()) {
        throw PlatformError(
            errors::kInvalidCall, def_.viewId,
            "Field " + def_.fields[static_cast<size_t>(position)].name + " has no column.");
    }
    return static_cast<size_t>(found - stored_.begin());
}

std::vector<int> TableLayout::FullKey(int order) const {
    if (keys_.empty()) return {};
    std::vector<int> full = Key(order);
    for (int position : Key(0)) {
        if (std::find(full.begin(), full.end(), position) == full.end()) full.push_back(position);
    }
    return full;
}

std::string TableLayout::Column(int position) const {
    return QuoteName(def_.fields[static_cast<size_t>(position)].name);
}

std::string TableLayout::ColumnList(const std::vector<int>& positions) const {
    std::string list;
    for (int position : positions) list += (list.empty() ? "" : ", ") + Column(position);
    return list;
}

std::string TableLayout::Equal(const std::vector<int>& positions) const {
    if (positions.empty()) return "1";
    std::string sql;
    for (int position : positions) sql += (sql.empty() ? "" : " AND ") + Column(position) + " = ?";
    return sql;
}

std::string TableLayout::Compare(const std::vector<int>& positions, const std::string& op) const {
    std::string columns, marks;
    for (int position : positions) {
        columns += (columns.empty() ? "" : ", ") + Column(position);
        marks += marks.empty() ? "?" : ", ?";
    }
    return "(" + columns + ") " + op + " (" + marks + ")";
}

std::string TableLayout::OrderBy(const std::vector<int>& positions, bool ascending) const {
    std::string sql;
    for (int position : positions) {
        sql += (sql.empty() ? "" : ", ") + Column(position) + (ascending ? " ASC" : " DESC");
    }
    return sql.empty() ? "rowid" : sql;
}

std::string TableLayout::InsertSql() const {
    std::string marks;
    for (size_t i = 0; i < stored_.size(); ++i) marks += i == 0 ? "?" : ", ?";
    return "INSERT INTO " + table_ + " (" + selectList_ + ") VALUES (" + marks + ")";
}

std::string TableLayout::UpdateSql() const {
    std::string sets;
    for (int position : stored_) sets += (sets.empty() ? "" : ", ") + Column(position) + " = ?";
    return "UPDATE " + table_ + " SET " + sets + " WHERE " +
           Equal(keys_.empty() ? std::vector<int>{} : Key(0));
}

std::string TableLayout::DeleteSql() const {
    return "DELETE FROM " + table_ + " WHERE " + Equal(keys_.empty() ? std::vector<int>{} : Key(0));
}

std::vector<Variant> TableLayout::Values(const std::vector<Variant>& record,
                                         const std::vector<int>& positions) const {
    std::vector<Variant> values;
    values.reserve(positions.size());
    for (int position : positions) {
        values.push_back(ToColumnValue(def_.fields[static_cast<size_t>(position)],
                                       record[static_cast<size_t>(position)]));
    }
    return values;
}

void TableLayout::Load(const Statement& row, std::vector<Variant>& record) const {
    for (size_t i = 0; i < stored_.size(); ++i)
        DecodeColumn(def_.fields[static_cast<size_t>(stored_[i])], row, static_cast<int>(i),
                     record[static_cast<size_t>(stored_[i])]);
}

void TableLayout::Decode(const Statement& row, int column, int position, Variant& value) const {
    DecodeColumn(def_.fields[static_cast<size_t>(position)], row, column, value);
}

void TableLayout::BindRecord(Statement& statement, const std::vector<Variant>& record) const {
    for (size_t i = 0; i < stored_.size(); ++i) {
        auto position = static_cast<size_t>(stored_[i]);
        statement.Bind(static_cast<int>(i) + 1,
                       ToColumnValue(def_.fields[position], record[position]));
    }
}

}  // namespace platform::store
