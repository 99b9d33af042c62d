#include "platform/store/KeptRows.h"

#include <algorithm>

#include "platform/store/CompanyDatabase.h"
#include "platform/store/TableView.h"
#include "platform/store/View.h"

namespace platform::store {

// The view's table view, when it is one of the kept rows' definition and connection.
TableView* KeptRows::Table(View& view) const {
    auto* table = dynamic_cast<TableView*>(&view.impl());
    if (table == nullptr || &table->Def() != def_ || &table->Company().Db() != db_) return nullptr;
    return table;
}

void KeptRows::Drop() {
    count_ = 0;
    stamp_ = {};
}

// The rows left keep their order; those dropped go after them.
void KeptRows::DropRowOf(const TableView& table) {
    size_t left = 0;
    for (size_t i = 0; i < count_; ++i) {
        if (table.HoldsRowOf(rows_[i])) continue;
        if (left != i) rows_[left].swap(rows_[i]);
        ++left;
    }
    count_ = left;
}

void KeptRows::Begin(View& view) {
    Drop();
    auto* table = dynamic_cast<TableView*>(&view.impl());
    def_ = table != nullptr ? &table->Def() : nullptr;
    db_ = table != nullptr ? &table->Company().Db() : nullptr;
    if (table != nullptr) stamp_ = table->TableStamp();
}

void KeptRows::Keep(View& view) {
    if (!stamp_.valid) return;
    TableView* table = Table(view);
    if (table == nullptr || table->TableStamp() != stamp_) {
        Drop();
        return;
    }
    if (count_ == rows_.size()) rows_.emplace_back();
    table->CopyStoredFields(rows_[count_]);
    ++count_;
}

bool KeptRows::Read(View& view) {
    TableView* table = count_ == 0 ? nullptr : Table(view);
    if (table != nullptr) {
        try {
            const int taken = table->ReadFrom(std::span(rows_.data(), count_), stamp_);
            if (taken >= 0) {
                // The row taken leaves the kept rows; the others keep their order.
                std::rotate(rows_.begin() + taken, rows_.begin() + taken + 1,
                            rows_.begin() + static_cast<long>(count_));
                --count_;
                return true;
            }
        } catch (...) {
            // The read below reports what fails.
        }
    }
    return view.Read();
}

// The row at stamp_ updated by its primary key: when nothing else wrote the table (one row more
// counted by the update hook, nothing the hook missed, no rollback), that row alone moved.
void KeptRows::Update(View& view) {
    TableView* table = stamp_.valid ? Table(view) : nullptr;
    const bool current =
        table != nullptr && table->RowStamp() == stamp_ && table->TableStamp() == stamp_;
    // The row as it stood goes now: an update that fails or moves other rows drops every row.
    if (current) DropRowOf(*table);
    try {
        view.Update();
    } catch (...) {
        Drop();
        throw;
    }
    if (!current) {
        Drop();
        return;
    }
    const Database::DataStamp now = table->TableStamp();
    if (table->RowStamp() != now || now.generation != stamp_.generation ||
        now.changes != stamp_.changes || now.tableChanges > stamp_.tableChanges + 1) {
        Drop();
        return;
    }
    DropRowOf(*table);  // the row as written
    stamp_ = now;
}

}  // namespace platform::store
