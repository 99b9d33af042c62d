#include "platform/store/TableCursor.h"

#include "platform/store/FieldValue.h"

namespace platform::store {

TableCursor::TableCursor(Database& db, const TableLayout& layout)
    : db_(db), layout_(layout), storedIndex_(layout.Def().fields.size(), -1) {
    for (size_t i = 0; i < layout.Stored().size(); ++i)
        storedIndex_[static_cast<size_t>(layout.Stored()[i])] = static_cast<int>(i);
    pending_.assign(storedIndex_.size(), 0);
}

TableCursor::~TableCursor() {
    Forget(-1);  // the record goes with its view
    Release();
}

void TableCursor::Start(Range range) {
    Stop();
    range_ = std::move(range);
    active_ = true;
    resumed_ = false;
    onRow_ = false;
    lastKey_.clear();
    fullKeyColumns_.clear();
    fullKeyPositions_ = layout_.FullKey(range_.order);
    for (int position : fullKeyPositions_) fullKeyColumns_.push_back(layout_.StoredIndex(position));
}

void TableCursor::Stop() {
    Release();
    active_ = false;
}

void TableCursor::Release() {
    if (!statement_.IsValid()) return;
    // The statement still stands on the last row fetched: its key as stored is where to go on.
    if (onRow_) {
        SettleAll();
        KeepLastKey();
    }
    onRow_ = false;
    statement_ = Statement();
    pin_ = Statement();
    db_.RemoveOpenRead(this);
}

void TableCursor::KeepLastKey() {
    lastKey_.clear();
    for (size_t column : fullKeyColumns_)
        lastKey_.push_back(statement_.Column(static_cast<int>(column)));
}

void TableCursor::Decode(int position) {
    auto place = static_cast<size_t>(position);
    layout_.Decode(statement_, static_cast<size_t>(storedIndex_[place]), (*record_)[place]);
    pending_[place] = 0;
    --undecoded_;
}

void TableCursor::SettleAll() {
    if (undecoded_ == 0 || !onRow_) return;
    for (size_t place = 0; place < pending_.size() && undecoded_ > 0; ++place) {
        if (pending_[place]) Decode(static_cast<int>(place));
    }
}

void TableCursor::Forget(int position) {
    if (undecoded_ == 0) return;
    if (position >= 0) {
        auto place = static_cast<size_t>(position);
        if (pending_[place]) --undecoded_;
        pending_[place] = 0;
        return;
    }
    pending_.assign(pending_.size(), 0);
    undecoded_ = 0;
}

// The row's full key now, the other stored fields when asked for; a row without a key, which
// could not be found again, whole.
void TableCursor::LoadRow(std::vector<Variant>& record) {
    record_ = &record;
    const std::vector<int>& stored = layout_.Stored();
    for (int position : stored) pending_[static_cast<size_t>(position)] = 1;
    undecoded_ = stored.size();
    if (fullKeyPositions_.empty()) SettleAll();
    for (int position : fullKeyPositions_) Settle(position);
}

// The browse ran out of rows while the last row was not decoded whole: that row again, by
// its key, under the pin's snapshot. Should it fail, the fields take their cleared values.
void TableCursor::FinishLastRow() {
    if (undecoded_ == 0) return;
    bool found = false;
    try {
        Statement row = db_.Prepare("SELECT " + layout_.SelectList() + " FROM " + layout_.Table() +
                                    " WHERE " + layout_.Equal(fullKeyPositions_) + " LIMIT 1");
        row.BindAll(lastKey_);
        found = row.Step();
        for (size_t place = 0; found && place < pending_.size(); ++place) {
            if (pending_[place])
                layout_.Decode(row, static_cast<size_t>(storedIndex_[place]), (*record_)[place]);
        }
    } catch (...) {
        found = false;
    }
    for (size_t place = 0; !found && place < pending_.size(); ++place) {
        if (pending_[place]) (*record_)[place] = DefaultFieldValue(layout_.Def().fields[place]);
    }
    Forget(-1);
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

// Inside a transaction the transaction holds the snapshot. Outside one (also once the
// transaction that opened the browse has ended) the pin holds it: the browse statement stands
// on a row, so the pin joins the snapshot the browse reads.
void TableCursor::PinSnapshot() {
    if (pin_.IsValid() || db_.InTransaction()) return;
    pin_ = db_.Prepare("SELECT 1 FROM sqlite_master");
    pin_.Step();
}

bool TableCursor::Next(std::vector<Variant>& record) {
    if (!active_) return false;
    if (!statement_.IsValid()) Open();
    PinSnapshot();
    bool found = false;
    if (onRow_ && undecoded_ > 0) KeepLastKey();
    onRow_ = false;
    try {
        found = statement_.Step();
    } catch (...) {
        FinishLastRow();
        Stop();  // a failed read ends the browse
        throw;
    }
    if (!found) {
        FinishLastRow();
        Stop();
        return false;
    }
    onRow_ = true;
    resumed_ = true;
    LoadRow(record);
    return true;
}

}  // namespace platform::store
