#include "platform/store/TableCursor.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/store/FieldValue.h"

namespace platform::store {

namespace {

constexpr size_t kSortedRowsBeforeStretch = 64;
constexpr size_t kFirstStretch = 1024;
constexpr size_t kLongestStretch = 65536;

// Whether SQLite orders two stored values as equal: texts ignoring ASCII case (NOCASE),
// numbers by value.
bool SameStored(const Variant& a, const Variant& b) {
    const std::string* x = a.HeldText();
    const std::string* y = b.HeldText();
    if (x != nullptr || y != nullptr) return x != nullptr && y != nullptr && EqualsNoCase(*x, *y);
    if (a.IsNumeric() && b.IsNumeric() && a.Type() != b.Type()) return a.ToDouble() == b.ToDouble();
    return a == b;
}

}  // namespace

TableCursor::TableCursor(Database& db, const TableLayout& layout)
    : db_(db),
      layout_(layout),
      column_(layout.Def().fields.size(), -1),
      wanted_(layout.Def().fields.size(), 0),
      pending_(layout.Def().fields.size(), kDone) {}

TableCursor::~TableCursor() {
    Forget(-1);  // the record goes with its view
    Release();
}

void TableCursor::Start(Range range) {
    Stop();
    range_ = std::move(range);
    filterBuilt_ = false;
    active_ = true;
    resumed_ = false;
    onRow_ = false;
    lastKey_.clear();
    LeaveUnsorted();
    staySorted_ = false;
    stretchRows_ = kFirstStretch;
    fullKeyPositions_ = layout_.FullKey(range_.order);
    for (int position : fullKeyPositions_) layout_.StoredIndex(position);  // fails without column
}

void TableCursor::Stop() {
    Release();
    active_ = false;
}

void TableCursor::Release() {
    if (!statement_.IsValid()) return;
    // The statement still stands on the last row fetched: its key as stored is where to go on.
    if (onRow_) {
        try {
            SettleAll();
        } catch (...) {
            // Release cannot fail (it runs before a write and on rollback): as at the end of a
            // browse, the fields that could not be read take their cleared values.
            ClearUnread(true);
        }
        KeepLastKey();
    }
    onRow_ = false;
    statement_ = Statement();
    pin_ = Statement();
    LeaveUnsorted();  // the next snapshot may differ
    db_.RemoveOpenRead(this);
}

std::vector<Variant> TableCursor::RowKey() const {
    std::vector<Variant> key;
    key.reserve(fullKeyColumns_.size());
    for (int column : fullKeyColumns_) key.push_back(statement_.Column(column));
    return key;
}

void TableCursor::KeepLastKey() {
    lastKey_.clear();
    for (int column : fullKeyColumns_) lastKey_.push_back(statement_.Column(column));
}

// A field the statement selected is decoded from it; one it did not is read by the row's key
// with the row's other missing fields, and the browse selects it from the next row on.
void TableCursor::Decode(int position) {
    auto place = static_cast<size_t>(position);
    if (pending_[place] == kToDecode && column_[place] >= 0) {
        layout_.Decode(statement_, column_[place], position, (*record_)[place]);
    } else {
        if (pending_[place] == kToDecode && !ReadByKey(RowKey(), false)) ClearUnread(false);
        wanted_[place] = 1;
        widened_ = true;
        if (pending_[place] == kDone) return;  // the row was gone: the field took its cleared value
    }
    pending_[place] = kDone;
    --undecoded_;
}

// A row that must be whole before the statement leaves it: the fields the statement did not
// select are read by the key, and every later statement selects every field.
void TableCursor::SettleAll() {
    if (undecoded_ == 0 || !onRow_) return;
    const bool missing = std::any_of(layout_.Stored().begin(), layout_.Stored().end(), [&](int p) {
        return pending_[static_cast<size_t>(p)] == kToDecode && column_[static_cast<size_t>(p)] < 0;
    });
    if (missing) {
        for (int position : layout_.Stored()) wanted_[static_cast<size_t>(position)] = 1;
        widened_ = true;
        if (!ReadByKey(RowKey(), false)) ClearUnread(false);
    }
    for (size_t place = 0; place < pending_.size(); ++place) {
        if (pending_[place] == kToDecode) {
            layout_.Decode(statement_, column_[place], static_cast<int>(place), (*record_)[place]);
        }
    }
    Forget(-1);
}

void TableCursor::Forget(int position) {
    if (undecoded_ == 0) return;
    if (position >= 0) {
        auto place = static_cast<size_t>(position);
        if (pending_[place] != kDone) --undecoded_;
        pending_[place] = kDone;
        return;
    }
    pending_.assign(pending_.size(), kDone);
    undecoded_ = 0;
}

// The fields still to decode of the current row (all, or those the statement did not select),
// by `key`; they wait as kReadByKey. False when no row has that key.
bool TableCursor::ReadByKey(const std::vector<Variant>& key, bool selectedToo) {
    std::vector<int> positions;
    for (int position : layout_.Stored()) {
        const auto place = static_cast<size_t>(position);
        if (pending_[place] == kToDecode && (selectedToo || column_[place] < 0))
            positions.push_back(position);
    }
    if (positions.empty()) return true;
    shape_.assign({1, range_.order});
    shape_.insert(shape_.end(), positions.begin(), positions.end());
    Statement row = db_.Prepare(Built(false, [&] {
        return "SELECT " + layout_.ColumnList(positions) + " FROM " + layout_.Table() + " WHERE " +
               layout_.Equal(fullKeyPositions_) + " LIMIT 1";
    }));
    row.BindAll(key);
    if (!row.Step()) return false;
    for (size_t i = 0; i < positions.size(); ++i) {
        const auto place = static_cast<size_t>(positions[i]);
        layout_.Decode(row, static_cast<int>(i), positions[i], (*record_)[place]);
        pending_[place] = kReadByKey;
    }
    return true;
}

// The fields still to decode (all, or those the statement did not select) take their cleared
// values.
void TableCursor::ClearUnread(bool selectedToo) {
    for (size_t place = 0; place < pending_.size(); ++place) {
        if (pending_[place] != kToDecode || (!selectedToo && column_[place] >= 0)) continue;
        (*record_)[place] = DefaultFieldValue(layout_.Def().fields[place]);
        pending_[place] = kDone;
        --undecoded_;
    }
}

// The row's full key now, the other stored fields when asked for; a row without a key, which
// could not be found again, whole.
void TableCursor::LoadRow(std::vector<Variant>& record) {
    record_ = &record;
    const std::vector<int>& stored = layout_.Stored();
    for (int position : stored) pending_[static_cast<size_t>(position)] = kToDecode;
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
        found = ReadByKey(lastKey_, true);
    } catch (...) {
        found = false;
    }
    if (!found) ClearUnread(true);
    Forget(-1);
}

// The statement's columns: the order's full key and the wanted fields; every stored field of a
// table without a key, whose rows could not be found again.
void TableCursor::SelectWanted() {
    for (int position : selected_) column_[static_cast<size_t>(position)] = -1;
    selected_.clear();
    for (int position : layout_.Stored()) {
        const auto place = static_cast<size_t>(position);
        const bool key = std::find(fullKeyPositions_.begin(), fullKeyPositions_.end(), position) !=
                         fullKeyPositions_.end();
        if (!fullKeyPositions_.empty() && !key && !wanted_[place]) continue;
        column_[place] = static_cast<int>(selected_.size());
        selected_.push_back(position);
    }
    fullKeyColumns_.clear();
    for (int position : fullKeyPositions_)
        fullKeyColumns_.push_back(column_[static_cast<size_t>(position)]);
    widened_ = false;
}

// The text kept for shape_ (and, when `ranged`, the range's restriction and filter), else the
// one `build` makes, kept from now on.
const std::string& TableCursor::Built(bool ranged, const std::function<std::string()>& build) {
    auto found = std::find_if(built_.begin(), built_.end(), [&](const BuiltSql& built) {
        return built.shape == shape_ &&
               (!ranged || (built.restriction == range_.restriction && built.filter == filterSql_));
    });
    if (found != built_.end()) {
        std::rotate(found, found + 1, built_.end());
    } else {
        BuiltSql built{shape_, ranged ? range_.restriction : std::string(),
                       ranged ? filterSql_ : std::string(), build()};
        if (built_.size() >= kBuiltKept) built_.erase(built_.begin());
        built_.push_back(std::move(built));
    }
    return built_.back().sql;
}

void TableCursor::BuildFilter() {
    if (filterBuilt_) return;
    filterParams_.clear();
    filterSql_ = range_.filter.ToSql(filterParams_);
    filterBuilt_ = true;
}

// The key condition comes first: SQLite takes the first bound it meets on the order's leading
// column for its index range, so a browse opened again starts where it was.
const std::string& TableCursor::Sql() {
    BuildFilter();
    const int seek = resumed_ ? 2 : !range_.fromStart && layout_.KeyCount() > 0 ? 1 : 0;
    shape_.assign({0, range_.order, range_.ascending ? 1 : 0, seek, unsorted_ ? 1 : 0,
                   unsortedBound_.empty() ? 0 : 1});
    shape_.insert(shape_.end(), selected_.begin(), selected_.end());
    return Built(true, [&] {
        std::string op = range_.ascending ? ">" : "<";
        std::string where = "1";
        if (seek == 2) {
            where = layout_.Compare(layout_.FullKey(range_.order), op);
        } else if (seek == 1) {
            where = layout_.Compare(layout_.Key(range_.order), op + "=");
        }
        if (unsorted_ && !unsortedBound_.empty())
            where += " AND " + layout_.Compare(layout_.Key(range_.order), "<");
        const std::vector<int> order =
            unsorted_ ? layout_.Key(range_.order) : layout_.FullKey(range_.order);
        return "SELECT " + layout_.ColumnList(selected_) + " FROM " + layout_.Table() + " WHERE " +
               where + " AND (" + range_.restriction + ") AND (" + filterSql_ + ") ORDER BY " +
               layout_.OrderBy(order, range_.ascending);
    });
}

Statement TableCursor::OpenStatement() {
    SelectWanted();
    Statement query = db_.Prepare(Sql());
    std::vector<Variant> params;
    if (resumed_) {
        params = lastKey_;
    } else if (!range_.fromStart && layout_.KeyCount() > 0) {
        params = range_.startValues;
    }
    if (unsorted_) params.insert(params.end(), unsortedBound_.begin(), unsortedBound_.end());
    params.insert(params.end(), range_.restrictionValues.begin(), range_.restrictionValues.end());
    params.insert(params.end(), filterParams_.begin(), filterParams_.end());
    query.BindAll(params);
    return query;
}

void TableCursor::Open() {
    Statement query = OpenStatement();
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

// The wanted fields grew: the browse goes on after the current row with a statement that
// selects them too, under the same pin.
void TableCursor::Reopen() {
    KeepLastKey();
    onRow_ = false;
    statement_ = OpenStatement();
}

// An ascending browse outside a transaction, on an order its segments do not make unique, that
// has not met equal segments yet.
bool TableCursor::MayReadUnsorted() const {
    return range_.ascending && !staySorted_ && !fullKeyPositions_.empty() &&
           range_.order < layout_.KeyCount() && !db_.InTransaction() &&
           layout_.Key(range_.order).size() < fullKeyPositions_.size();
}

// Reads the order's index from `segments` on, up to the stretch's length: without equal
// segments the browse goes on unsorted below the stretch's last entry (or to the end, when
// the stretch reached it).
// A stretch that cannot be read keeps the sorted browse.
void TableCursor::ReadUnsortedFrom(std::vector<Variant> segments) {
    const std::vector<int>& key = layout_.Key(range_.order);
    std::vector<Variant> previous;
    size_t entries = 0;
    try {
        Statement stretch =
            db_.Prepare("SELECT " + layout_.ColumnList(key) + " FROM " + layout_.Table() +
                        " WHERE " + layout_.Compare(key, ">=") + " ORDER BY " +
                        layout_.OrderBy(key, true) + " LIMIT " + std::to_string(stretchRows_));
        stretch.BindAll(segments);
        std::vector<Variant> entry(key.size());
        while (stretch.Step()) {
            for (size_t i = 0; i < key.size(); ++i) entry[i] = stretch.Column(static_cast<int>(i));
            if (!previous.empty() &&
                std::equal(entry.begin(), entry.end(), previous.begin(), SameStored)) {
                staySorted_ = true;
                return;
            }
            previous.swap(entry);
            entry.resize(key.size());
            ++entries;
        }
    } catch (...) {
        staySorted_ = true;
        return;
    }
    unsorted_ = true;
    unsortedBound_ = entries < stretchRows_ ? std::vector<Variant>() : std::move(previous);
    stretchRows_ = std::min(stretchRows_ * 2, kLongestStretch);
}

// The unsorted stretch ran out below its bound: the browse goes on after the last row, unsorted
// again when the next stretch allows it.
bool TableCursor::StepPastStretch() {
    LeaveUnsorted();
    if (!lastKey_.empty() && MayReadUnsorted()) {
        ReadUnsortedFrom(std::vector<Variant>(
            lastKey_.begin(),
            lastKey_.begin() + static_cast<std::ptrdiff_t>(layout_.Key(range_.order).size())));
    }
    statement_ = OpenStatement();
    return statement_.Step();
}

void TableCursor::LeaveUnsorted() {
    unsorted_ = false;
    unsortedBound_.clear();
    sortedRows_ = 0;
}

bool TableCursor::Next(std::vector<Variant>& record) {
    if (!active_) return false;
    if (onRow_ && statement_.IsValid() && !unsorted_ && ++sortedRows_ >= kSortedRowsBeforeStretch &&
        MayReadUnsorted()) {
        // An index whose entries carry the primary key as the table's rowid needs no sort.
        staySorted_ = sqlite3_stmt_status(statement_.Handle(), SQLITE_STMTSTATUS_SORT, 0) == 0;
    }
    if (onRow_ && !unsorted_ && sortedRows_ >= kSortedRowsBeforeStretch && MayReadUnsorted()) {
        std::vector<Variant> segments;
        for (int position : layout_.Key(range_.order))
            segments.push_back(statement_.Column(column_[static_cast<size_t>(position)]));
        ReadUnsortedFrom(std::move(segments));
        if (unsorted_) widened_ = true;  // opens again, unsorted, after this row
        sortedRows_ = 0;
    }
    if (widened_ && onRow_ && statement_.IsValid()) Reopen();
    if (!statement_.IsValid()) Open();
    PinSnapshot();
    bool found = false;
    if (onRow_ && (undecoded_ > 0 || unsorted_)) KeepLastKey();
    onRow_ = false;
    try {
        found = statement_.Step();
        if (!found && unsorted_ && !unsortedBound_.empty()) found = StepPastStretch();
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
