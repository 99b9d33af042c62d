/*
 * Turns a view definition into the SQL texts for its table and moves values between records and
 * statements. The constructor works out the stored field positions, the select list and the key
 * orders; the later methods only read them. Fields are passed around as positions in the
 * definition, and the order of a position list also sets the order of the question marks and so of
 * the values to bind. Reading goes through DecodeColumn and writing through BindFields, and both
 * cut trailing blanks from text.
 */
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

// The field's value from the row's column, read in its usual storage class straight into the
// record's value (a text keeps the value's buffer); anything else goes through FromColumnValue.
// The column is read through its sqlite3_value: one call into the statement instead of one for
// the type and one or two for the value. The connection is opened without a mutex (one thread
// uses it at a time), so the unprotected value may be read with sqlite3_value_*.
void DecodeColumn(const FieldDef& field, const Statement& row, int column, Variant& value) {
    sqlite3_value* stored = sqlite3_column_value(row.Handle(), column);
    switch (sqlite3_value_type(stored)) {
        case SQLITE_TEXT:
            if (field.type == FieldType::Text) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
                // The text is fetched before its byte count, so the count belongs to the form just
                // fetched. The view points into SQLite's memory and must be used before the
                // statement steps or resets.
                std::string_view held(
                    text, text != nullptr ? static_cast<size_t>(sqlite3_value_bytes(stored)) : 0);
                // Looking at the last character first spares most texts the trim; "AB  " becomes
                // "AB".
                if (!held.empty() && held.back() == ' ') held = platform::TrimRight(held, kSpaces);
                value.SetText(held);
                return;
            }
            break;
        case SQLITE_INTEGER:
            if (FromStoredInteger(field, sqlite3_value_int64(stored), value)) return;
            break;
        case SQLITE_FLOAT:
            if (FromStoredReal(field, sqlite3_value_double(stored), value)) return;
            break;
        default:
            break;
    }
    // Reached by NULL, a blob, text in a field of another type, or a number the two readers above
    // declined.
    value = FromColumnValue(field, row.Column(column));
}

}  // namespace

// The definition is held by reference, so it must outlive the layout.
TableLayout::TableLayout(const ViewDef& def) : def_(def), table_(QuoteName(def.table)) {
    for (size_t i = 0; i < def.fields.size(); ++i) {
        if (!def.fields[i].stored) continue;
        // Filled in step with the select list: if only fields 0 and 2 are stored, this holds {0,
        // 2} and column 1 of the list is field 2.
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
        // Keys keep the definition's sequence, so an order number is an index here.
        keys_.push_back(std::move(positions));
    }
}

// With stored positions {0, 2}, position 2 gives 1. The position must be a valid field even when
// it has no column, because the error message reads its name.
size_t TableLayout::StoredIndex(int position) const {
    auto found = std::find(stored_.begin(), stored_.end(), position);
    if (found == stored_.end()) {
        throw PlatformError(
            errors::kInvalidCall, def_.viewId,
            "Field " + def_.fields[static_cast<size_t>(position)].name + " has no column.");
    }
    return static_cast<size_t>(found - stored_.begin());
}

const std::vector<int>& TableLayout::PrimaryKey() const {
    // Static, so the returned reference stays valid for a table without keys.
    static const std::vector<int> kNone;
    return keys_.empty() ? kNone : keys_.front();
}

// The order's own segments stay in front so they decide the sorting first; the primary key only
// breaks ties. Order {3, 1} with primary key {0, 1} gives {3, 1, 0}.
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
    // A condition that is true for each row, so callers can join the result with AND without
    // testing for an empty list.
    if (positions.empty()) return "1";
    std::string sql;
    for (int position : positions) sql += (sql.empty() ? "" : " AND ") + Column(position) + " = ?";
    return sql;
}

// SQLite compares row values from left to right: (a, b) > (1, 5) accepts (1, 6) and (2, 0) but not
// (1, 4). The list must not be empty, as empty parentheses are not valid here.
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
    // Keeps the text usable after ORDER BY when there are no key fields.
    return sql.empty() ? "rowid" : sql;
}

std::string TableLayout::InsertSql() const {
    std::string marks;
    // One mark per stored field, in the sequence BindRecord binds them.
    for (size_t i = 0; i < stored_.size(); ++i) marks += i == 0 ? "?" : ", ?";
    return "INSERT INTO " + table_ + " (" + selectList_ + ") VALUES (" + marks + ")";
}

// The SET marks come before the key marks: with two changed fields, the key starts at ?3. The list
// must not be empty; TableView::UpdateRow only checks that the row exists when nothing changed.
std::string TableLayout::UpdateSql(const std::vector<int>& positions) const {
    std::string sets;
    for (int position : positions) sets += (sets.empty() ? "" : ", ") + Column(position) + " = ?";
    return "UPDATE " + table_ + " SET " + sets + " WHERE " + Equal(PrimaryKey());
}

std::string TableLayout::DeleteSql() const {
    return "DELETE FROM " + table_ + " WHERE " + Equal(PrimaryKey());
}

std::vector<Variant> TableLayout::Values(const std::vector<Variant>& record,
                                         const std::vector<int>& positions) const {
    std::vector<Variant> values;
    values.reserve(positions.size());
    for (int position : positions) {
        // Values follow the order of the positions, so they fit the marks that Equal or Compare
        // makes from the same list.
        values.push_back(ToColumnValue(def_.fields[static_cast<size_t>(position)],
                                       record[static_cast<size_t>(position)]));
    }
    return values;
}

void TableLayout::Load(const Statement& row, std::vector<Variant>& record) const {
    // Column i is matched to the i-th stored field, so the SELECT must use SelectList() unchanged.
    // Fields without a column keep their values, and the record must already have its full size.
    for (size_t i = 0; i < stored_.size(); ++i)
        DecodeColumn(def_.fields[static_cast<size_t>(stored_[i])], row, static_cast<int>(i),
                     record[static_cast<size_t>(stored_[i])]);
}

void TableLayout::Decode(const Statement& row, int column, int position, Variant& value) const {
    DecodeColumn(def_.fields[static_cast<size_t>(position)], row, column, value);
}

void TableLayout::BindRecord(Statement::HeldBinds& binds,
                             const std::vector<Variant>& record) const {
    BindFields(binds, record, stored_, 1);
}

// A value that is its own column value (anything but text, a text without trailing blanks) is
// bound as the record holds it; a held text with trailing blanks as the part before them; a
// text made from another value is copied.
void TableLayout::BindFields(Statement::HeldBinds& binds, const std::vector<Variant>& record,
                             const std::vector<int>& positions, int first) const {
    for (size_t i = 0; i < positions.size(); ++i) {
        auto position = static_cast<size_t>(positions[i]);
        // With first = 3, the second position binds to ?4.
        const int index = first + static_cast<int>(i);
        const Variant& value = record[position];
        if (def_.fields[position].type != FieldType::Text) {
            binds.Bind(index, value);
            continue;
        }
        const std::string* held = value.HeldText();
        if (held == nullptr) {
            const std::string text = value.ToText();
            // The converted text is a local that ends with this block, so the statement needs its
            // own copy.
            binds.BindCopy(index, platform::TrimRight(text, kSpaces));
        } else if (held->empty() || held->back() != ' ') {
            binds.Bind(index, value);
        } else {
            // This binds a view into the record's own string, so changing that field while the
            // binds last would pull the text from under the statement.
            binds.BindText(index, platform::TrimRight(*held, kSpaces));
        }
    }
}

}  // namespace platform::store
