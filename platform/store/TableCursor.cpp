#include "platform/store/TableCursor.h"

namespace platform::store {

TableCursor::~TableCursor() { Release(); }

void TableCursor::Start(Range range) {
    Stop();
    range_ = std::move(range);
    active_ = true;
    resumed_ = false;
    onRow_ = false;
    lastKey_.clear();
    fullKeyColumns_.clear();
    for (int position : layout_.FullKey(range_.order))
        fullKeyColumns_.push_back(layout_.StoredIndex(position));
}

void TableCursor::Stop() {
    Release();
    active_ = false;
}

void TableCursor::Release() {
    if (!statement_.IsValid()) return;
    // The statement still stands on the last row fetched: its key as stored is where to go on.
    if (onRow_) {
        lastKey_.clear();
        for (size_t column : fullKeyColumns_)
            lastKey_.push_back(statement_.Column(static_cast<int>(column)));
    }
    onRow_ = false;
    statement_ = Statement();
    db_.RemoveOpenRead(this);
}

// The key condition comes first: SQLite takes the first bound it meets on the order's leading
// column for its index range, so a browse opened again starts where it was.
std::string TableCursor::Sql() const {
    std::vector<Variant> unused;
    std::string op = range_.ascending ? ">" : "<";
    std::string seek = "1";
    if (resumed_) {
        seek = layout_.Compare(layout_.FullKey(range_.order), op);
    } else if (!range_.fromStart && layout_.KeyCount() > 0) {
        seek = layout_.Compare(layout_.Key(range_.order), op + "=");
    }
    return "SELECT " + layout_.SelectList() + " FROM " + layout_.Table() + " WHERE " + seek +
           " AND (" + range_.restriction + ") AND (" + range_.filter.ToSql(unused) + ") ORDER BY " +
           layout_.OrderBy(layout_.FullKey(range_.order), range_.ascending);
}

void TableCursor::Open() {
    Statement query = db_.Prepare(Sql());
    std::vector<Variant> params;
    if (resumed_) {
        params = lastKey_;
    } else if (!range_.fromStart && layout_.KeyCount() > 0) {
        params = range_.startValues;
    }
    params.insert(params.end(), range_.restrictionValues.begin(), range_.restrictionValues.end());
    range_.filter.ToSql(params);
    query.BindAll(params);
    statement_ = std::move(query);
    db_.AddOpenRead(this);
}

bool TableCursor::Next(std::vector<Variant>& record) {
    if (!active_) return false;
    if (!statement_.IsValid()) Open();
    bool found = false;
    onRow_ = false;
    try {
        found = statement_.Step();
    } catch (...) {
        Stop();  // a failed read ends the browse
        throw;
    }
    if (!found) {
        Stop();
        return false;
    }
    onRow_ = true;
    resumed_ = true;
    layout_.Load(statement_, record);
    return true;
}

}  // namespace platform::store
