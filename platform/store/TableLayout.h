#pragma once

#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"
#include "platform/store/Statement.h"

namespace platform::store {

// Positions and SQL texts of one view's table: which fields have columns, the fields of each
// key order, and the statements the engine runs. Built once per open view.
class TableLayout {
  public:
    explicit TableLayout(const ViewDef& def);

    const ViewDef& Def() const { return def_; }
    const std::vector<int>& Stored() const { return stored_; }
    // Index among the stored fields (the column's place in SelectList()) of a stored field.
    size_t StoredIndex(int position) const;
    int KeyCount() const { return static_cast<int>(keys_.size()); }
    // Field positions of key order `order`; order 0 is the primary key.
    const std::vector<int>& Key(int order) const { return keys_[static_cast<size_t>(order)]; }
    // Field positions of the primary key; none when the table has no key.
    const std::vector<int>& PrimaryKey() const;
    // The order's segments followed by the primary key's segments it lacks: a unique order.
    std::vector<int> FullKey(int order) const;

    // "c1", "c2", ... of the stored fields.
    const std::string& SelectList() const { return selectList_; }
    // "c1", "c2", ... of the fields at `positions`.
    std::string ColumnList(const std::vector<int>& positions) const;
    const std::string& Table() const { return table_; }
    // "a" = ? AND "b" = ? over the fields at `positions` ("1" when empty).
    std::string Equal(const std::vector<int>& positions) const;
    // ("a", "b") op (?, ?) over the fields at `positions`.
    std::string Compare(const std::vector<int>& positions, const std::string& op) const;
    // "a" ASC, "b" ASC (or DESC).
    std::string OrderBy(const std::vector<int>& positions, bool ascending) const;

    std::string InsertSql() const;
    // SET the fields at `positions`, WHERE primary key.
    std::string UpdateSql(const std::vector<int>& positions) const;
    std::string DeleteSql() const;  // WHERE primary key

    // Column values of the record's fields at `positions`, in order.
    std::vector<Variant> Values(const std::vector<Variant>& record,
                                const std::vector<int>& positions) const;
    // The current row of a SELECT of SelectList() into the record's stored fields.
    void Load(const Statement& row, std::vector<Variant>& record) const;
    // The value of the field at `position` from column `column` of the current row, into
    // `value` (the record's value of that field).
    void Decode(const Statement& row, int column, int position, Variant& value) const;
    // Binds the record's stored fields to ?1..?n; the record stays unchanged while `binds` lasts.
    void BindRecord(Statement::HeldBinds& binds, const std::vector<Variant>& record) const;
    // Binds the record's fields at `positions` to ?first, ?first+1, ...
    void BindFields(Statement::HeldBinds& binds, const std::vector<Variant>& record,
                    const std::vector<int>& positions, int first) const;

    // The quoted column name of the field at `position`.
    std::string Column(int position) const;

  private:
    const ViewDef& def_;
    std::vector<int> stored_;
    std::vector<std::vector<int>> keys_;
    std::string selectList_;
    std::string table_;
};

}  // namespace platform::store
