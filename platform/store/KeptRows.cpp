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
    rows_.clear();
    stamp_ = {};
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
    rows_.push_back(table->WholeRecord());
}

bool KeptRows::Read(View& view) {
    TableView* table = rows_.empty() ? nullptr : Table(view);
    if (table != nullptr) {
        try {
            if (table->ReadFrom(rows_, stamp_)) return true;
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
    const std::vector<Variant> key = current ? table->RowKey() : std::vector<Variant>();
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
    const std::vector<Variant> written = table->RowKey();
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                               [&](const std::vector<Variant>& row) {
                                   const std::vector<Variant> rowKey = table->PrimaryKeyOf(row);
                                   return rowKey == key || rowKey == written;
                               }),
                rows_.end());
    stamp_ = now;
}

}  // namespace platform::store
