#include "platform/store/TableView.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/base/PlatformError.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Transaction.h"

namespace platform::store {

namespace {

[[noreturn]] void Fail(const std::string& viewId, const std::string& message) {
    throw PlatformError(errors::kInvalidCall, viewId, message);
}

// The record to delete is gone (another desk deleted it): callers tell this apart by number.
[[noreturn]] void Missing(const std::string& message) {
    throw PlatformError(errors::kRecordMissing, "TableView", message);
}

TableView* AsTable(View* view) {
    return view != nullptr ? dynamic_cast<TableView*>(&view->impl()) : nullptr;
}

bool SameId(const std::string& a, const std::string& b) {
    return !a.empty() && UpperCase(a) == UpperCase(b);
}

}  // namespace

TableView::TableView(CompanyDatabase& company, const ViewDef& def)
    : company_(company),
      def_(def),
      layout_(def),
      rules_(company.RulesFor(def.viewId)),
      toClear_(def.fields.size(), layout_.Stored()),
      row_(def.fields.size()),
      cursor_(company.Db(), layout_),
      pending_(layout_),
      updates_(layout_),
      tableChanges_(company.Db().TableChanges(def.table)),
      keptToClear_(def.fields.size(), layout_.Stored()),
      writingToClear_(def.fields.size(), layout_.Stored()) {
    if (def.readOnly && !company.Db().TableExists(def.table)) {
        Fail(def.viewId, "The table " + def.table + " of view " + def.viewId + " does not exist.");
    }
    defaults_.reserve(def.fields.size());
    for (const FieldDef& field : def.fields) defaults_.push_back(DefaultFieldValue(field));
    record_ = defaults_;
    original_ = record_;
    kept_ = record_;
    computed_.resize(record_.size());
}

TableView::~TableView() {
    try {
        SettleDetails();
        EndDocument(true);
    } catch (...) {
        // Nothing can be reported from here; the connection reports on its next statement.
    }
    if (header_ != nullptr) {
        auto& siblings = header_->details_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (TableView* detail : details_) detail->header_ = nullptr;
}

std::string TableView::Title() const {
    return def_.description.empty() ? def_.viewId : def_.description;
}

Database& TableView::Db() { return company_.Db(); }

Database::DataStamp TableView::Stamp() const { return company_.Db().Stamp(tableChanges_); }

bool TableView::Unchanged(const Database::DataStamp& stamp) const {
    return stamp.valid && Stamp() == stamp;
}

Statement& TableView::Prepared(Statement& statement, const std::function<std::string()>& sql) {
    if (!statement.IsValid()) statement = Db().Prepare(sql());
    statement.Reset();
    return statement;
}

void TableView::SetField(size_t position, const Variant& value) {
    const bool stored = toClear_.IsStored(position);
    if (stored) readStamp_ = {};
    const bool keep = stored && row_.Wants(position);
    if (keep || undo_.Active()) {
        cursor_.Settle(static_cast<int>(position));
        if (keep) row_.Keep(position, record_[position]);
        undo_.NoteField(position, record_[position]);
    }
    toClear_.Mark(position);
    record_[position] = value;  // a text keeps the buffer the field holds
}

void TableView::NoteRecordReplaced() {
    readStamp_ = {};
    rowStamp_ = {};
    if (!undo_.Active()) return;
    Settle();
    undo_.NoteRecord(record_);
}

void TableView::SettleFields(const std::vector<int>& positions) {
    for (int position : positions) {
        const auto at = static_cast<size_t>(position);
        if (toClear_.Pending(at)) record_[at] = defaults_[at];
    }
}

// Puts the record back as it was when the operation at `mark` began.
void TableView::UndoSince(size_t mark) {
    SettleDetails();
    toClear_.SettleStored(record_, defaults_);
    readStamp_ = {};
    rowStamp_ = {};
    toClear_.MarkWhole();  // a clear since the changes may have reset their marks
    if (undo_.Undo(mark, record_)) cursor_.Forget(-1);  // no longer the row fetched last
}

const Variant& TableView::Value(int index) {
    TakeHeaderKey();
    auto position = static_cast<size_t>(index);
    if (!toClear_.IsStored(position) && rules_ != nullptr) {
        Variant computed = rules_->ComputeField(*self, self->GetFields()[index]);
        if (!computed.IsEmpty()) return computed_[position] = std::move(computed);
    }
    if (toClear_.Pending(position)) return defaults_[position];
    cursor_.Settle(index);
    return record_[position];
}

void TableView::Put(int index, const Variant& value, bool verify) {
    auto position = static_cast<size_t>(index);
    const FieldDef& field = def_.fields[position];
    const bool asItStands = IsFieldValue(field, value);
    const Variant converted = asItStands ? Variant() : CoerceFieldValue(field, value);
    const Variant& coerced = asItStands ? value : converted;
    if (verify) RequireListed(field, coerced);
    if (!verify || rules_ == nullptr) {
        SetField(position, coerced);
        cursor_.Forget(index);
        dirty_ = true;
        return;
    }
    // A refusal puts back every field the put and its rules changed.
    Settle();
    const bool wasDirty = dirty_;
    const size_t mark = undo_.Begin();
    try {
        SetField(position, coerced);
        dirty_ = true;
        rules_->OnPut(*self, self->GetFields()[index]);
    } catch (...) {
        UndoSince(mark);
        dirty_ = wasDirty;
        throw;
    }
    undo_.End();
}

void TableView::BeforePut(int index) {
    TakeHeaderKey();
    if (layout_.KeyCount() == 0 || details_.empty()) return;
    const std::vector<int>& key = layout_.Key(0);
    if (std::find(key.begin(), key.end(), index) != key.end()) SettleDetails();
}

void TableView::Rest() {
    cursor_.Stop();
    EndDocument(true);
    order_ = 0;
}

void TableView::SetOrder(int order) {
    if (order < 0 || order >= std::max(1, layout_.KeyCount())) {
        Fail(def_.viewId, Title() + " has no key order " + std::to_string(order) + ".");
    }
    order_ = order;
}

// ---- header and detail -------------------------------------------------------------------

void TableView::Compose(const std::vector<View*>& views) {
    composed_ = views;
    for (View* view : views) {
        TableView* other = AsTable(view);
        if (other == nullptr || other == this) continue;
        if (SameId(def_.headerView, other->def_.viewId)) LinkHeader(other);
        if (SameId(other->def_.headerView, def_.viewId)) other->LinkHeader(this);
    }
}

void TableView::LinkHeader(TableView* header) {
    if (header_ == header) return;
    if (header->layout_.KeyCount() == 0)
        Fail(def_.viewId, "The header view " + header->def_.viewId + " has no key.");
    size_t segments = header->layout_.Key(0).size();
    if (layout_.KeyCount() == 0 || layout_.Key(0).size() < segments) {
        Fail(def_.viewId, "The key of " + def_.viewId + " does not begin with the key of " +
                              header->def_.viewId + ".");
    }
    if (header_ != nullptr) {
        auto& siblings = header_->details_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    header_ = header;
    header->details_.push_back(this);
    HeaderMoved();
}

bool TableView::LinesPending() const { return header_ != nullptr && !header_->exists_; }

// The header's segments lead the first key.
size_t TableView::HeaderSegmentCount() const {
    return header_ == nullptr ? 0 : header_->layout_.Key(0).size();
}

std::vector<int> TableView::HeaderSegments() const {
    if (header_ == nullptr) return {};
    const std::vector<int>& key = layout_.Key(0);
    return {key.begin(), key.begin() + static_cast<long>(HeaderSegmentCount())};
}

std::vector<Variant> TableView::HeaderKeyColumns() const {
    return layout_.Values(record_, HeaderSegments());
}

void TableView::CopyHeaderKey() {
    headerKeyDue_ = false;
    if (header_ == nullptr) return;
    const std::vector<int>& mine = layout_.Key(0);
    const std::vector<int>& theirs = header_->layout_.Key(0);
    for (size_t i = 0; i < theirs.size(); ++i) {
        auto position = static_cast<size_t>(mine[i]);
        const Variant& value = header_->record_[static_cast<size_t>(theirs[i])];
        if (record_[position] == value) continue;  // the same key again
        SettleDetails();
        SetField(position, CoerceFieldValue(def_.fields[position], value));
    }
}

void TableView::SettleDetails() {
    for (TableView* detail : details_) detail->TakeHeaderKey();
}

// The header changed its current record: the lines seen so far are no longer its lines. Its
// key is taken when this view is next used (an operation noting changes for undo takes it now).
void TableView::HeaderMoved() {
    cursor_.Stop();
    pending_.Clear();
    browsingPending_ = false;
    exists_ = false;
    dirty_ = false;
    row_.Stop();
    if (undo_.Active()) {
        CopyHeaderKey();
    } else {
        headerKeyDue_ = true;
    }
}

// The key that finds the current record's row, whatever the caller puts into the key fields.
void TableView::KeepOriginalKey() {
    if (layout_.KeyCount() == 0) return;
    for (int position : layout_.Key(0))
        original_[static_cast<size_t>(position)] = record_[static_cast<size_t>(position)];
}

// A record was read or fetched into record_.
void TableView::RecordArrived() {
    EndDocument(true);
    exists_ = true;
    dirty_ = false;
    row_.Start();
    KeepOriginalKey();
    for (TableView* detail : details_) detail->HeaderMoved();
}

// A detail line without a line number gets the next one of its header.
void TableView::AssignLineNumber() {
    if (header_ == nullptr) return;
    const std::vector<int>& key = layout_.Key(0);
    if (key.size() != HeaderSegments().size() + 1) return;
    auto position = static_cast<size_t>(key.back());
    const FieldDef& field = def_.fields[position];
    bool whole = field.type == FieldType::Int16 || field.type == FieldType::Int32 ||
                 field.type == FieldType::Decimal;
    if (!whole || record_[position].ToDecimal() != Decimal()) return;
    SettleDetails();
    Decimal highest;
    if (LinesPending()) {
        if (!pending_.Empty())
            highest = std::max(highest, pending_.HighestLastSegment().ToDecimal());
    } else {
        Statement query =
            Db().Prepare("SELECT MAX(" + layout_.Column(key.back()) + ") FROM " + layout_.Table() +
                         " WHERE " + layout_.Equal(HeaderSegments()));
        query.BindAll(HeaderKeyColumns());
        if (query.Step() && !query.Column(0).IsNull()) highest = query.Column(0).ToDecimal();
    }
    SetField(position, CoerceFieldValue(field, Variant(highest + Decimal::FromInt(1))));
}

// ---- reading -----------------------------------------------------------------------------

void TableView::Browse(const std::string& filter, bool ascending) {
    Settle();
    Filter parsed = ParseFilter(filter);
    lastFilter_ = filter;
    StartBrowse(std::move(parsed), ascending, false);
}

Filter TableView::ParseFilter(const std::string& text) const {
    return Filter::Parse(text, def_,
                         [this](const std::string& viewId) { return DetailDef(viewId); });
}

// A detail view of this one for EXISTS in a filter: a composed one, or one of the catalogue.
const ViewDef* TableView::DetailDef(const std::string& viewId) const {
    for (const TableView* detail : details_) {
        if (SameId(detail->def_.viewId, viewId)) return &detail->def_;
    }
    const ViewDef* view = company_.GetCatalogue().Find(viewId);
    return view != nullptr && SameId(view->headerView, def_.viewId) ? view : nullptr;
}

// A browse over the pending lines of an unsaved header, or over the table.
void TableView::StartBrowse(Filter filter, bool ascending, bool fromStart) {
    CopyHeaderKey();
    browsingPending_ = LinesPending();
    if (browsingPending_) {
        pending_.Start(std::move(filter), order_, ascending, fromStart, record_);
        return;
    }
    TableCursor::Range range;
    range.restriction = layout_.Equal(HeaderSegments());
    range.restrictionValues = HeaderKeyColumns();
    range.filter = std::move(filter);
    range.order = order_;
    range.ascending = ascending;
    range.fromStart = fromStart;
    if (!fromStart && layout_.KeyCount() > 0) {
        const std::vector<int>& key = layout_.Key(order_);
        range.startValues = layout_.Values(record_, key);
        // A filter that keeps only rows beyond the start makes the start redundant; without it
        // SQLite takes the filter's own bound for the index range.
        range.fromStart =
            !key.empty() && range.filter.KeepsBeyond(key[0], range.startValues[0], ascending);
    }
    cursor_.Start(std::move(range));
}

bool TableView::Fetch() {
    TakeHeaderKey();
    toClear_.SettleStored(record_, defaults_);
    NoteRecordReplaced();
    if (browsingPending_) {
        toClear_.MarkWhole();
    } else {
        toClear_.MarkStored();
    }
    // Both leave the record alone when nothing comes.
    bool found = browsingPending_ ? pending_.Next(record_) : cursor_.Next(record_);
    if (found) RecordArrived();
    return found;
}

bool TableView::GoTop() {
    Settle();
    StartBrowse(ParseFilter(lastFilter_), true, true);
    return Fetch();
}

bool TableView::GoBottom() {
    Settle();
    StartBrowse(ParseFilter(lastFilter_), false, true);
    return Fetch();
}

// Before a read: the stored fields a clear left are replaced by the row read, or stay as
// cleared.
void TableView::SettleBeforeRead() {
    TakeHeaderKey();
    cursor_.SettleAll();
    if (undo_.Active() || LinesPending()) toClear_.SettleStored(record_, defaults_);
}

bool TableView::Read() {
    SettleBeforeRead();
    NoteRecordReplaced();
    const std::vector<int> key = layout_.KeyCount() > 0 ? layout_.Key(order_) : std::vector<int>{};
    SettleFields(key);
    CopyHeaderKey();
    if (LinesPending()) {
        int index = pending_.Find(key, record_);
        if (index < 0) return false;
        toClear_.MarkWhole();
        record_ = pending_.Lines()[static_cast<size_t>(index)];
        RecordArrived();
        return true;
    }
    if (ReadKept(key)) return true;
    if (reads_.size() <= static_cast<size_t>(order_))
        reads_.resize(static_cast<size_t>(order_) + 1);
    Statement& query = Prepared(reads_[static_cast<size_t>(order_)], [&] {
        return "SELECT " + layout_.SelectList() + " FROM " + layout_.Table() + " WHERE " +
               layout_.Equal(HeaderSegments()) + " AND " + layout_.Equal(key) + " LIMIT 1";
    });
    std::vector<Variant> params = HeaderKeyColumns();
    std::vector<Variant> keyValues = layout_.Values(record_, key);
    params.insert(params.end(), keyValues.begin(), keyValues.end());
    query.BindAll(params);
    // Reset at once: a kept statement standing on its row would hold a read snapshot.
    struct ResetAfter {
        Statement& statement;
        ~ResetAfter() {
            try {
                statement.Reset();
            } catch (...) {
                // The next use resets it again.
            }
        }
    } resetAfter{query};
    if (!query.Step()) return false;
    toClear_.Loaded();
    layout_.Load(query, record_);
    RecordArrived();
    readStamp_ = rowStamp_ = Stamp();
    readOrder_ = order_;
    return true;
}

// The same statement with the same values over the same data finds the same row: the row set
// aside, when it was read by this key order, its header and key values are the ones asked for
// and the connection's data has not moved since.
bool TableView::ReadKept(const std::vector<int>& key) {
    const Database::DataStamp stamp = std::exchange(keptStamp_, {});
    if (keptOrder_ != order_ || !Unchanged(stamp) || !HasKeyValues(kept_, key)) return false;
    toClear_.Loaded();
    keptToClear_.MarkStored();
    for (int position : layout_.Stored()) {
        const auto at = static_cast<size_t>(position);
        record_[at] = std::move(kept_[at]);
    }
    RecordArrived();
    readStamp_ = rowStamp_ = stamp;
    readOrder_ = order_;
    return true;
}

void TableView::RecordClear() {
    TakeHeaderKey();
    EndDocument(true);
    // A record as read goes aside for a Read of the same row (ReadKept).
    const bool keep = Unchanged(readStamp_);
    keptStamp_ = keep ? readStamp_ : Database::DataStamp{};
    keptOrder_ = readOrder_;
    NoteRecordReplaced();
    cursor_.Forget(-1);
    if (keep) {
        std::swap(kept_, record_);
        std::swap(keptToClear_, toClear_);
    }
    // Left for later: a Read that finds its row replaces the stored fields anyway.
    if (undo_.Active()) {
        toClear_.Clear(record_, defaults_);
    } else {
        toClear_.ClearLater(record_, defaults_);
        if (layout_.KeyCount() > 0) SettleFields(layout_.Key(0));
    }
    row_.Stop();
    CopyHeaderKey();
    exists_ = false;
    dirty_ = false;
    KeepOriginalKey();
    for (TableView* detail : details_) detail->HeaderMoved();
    if (rules_ != nullptr) rules_->OnRecordClear(*self);
}

void TableView::RecordGenerate(bool insert) {
    RecordClear();
    if (rules_ != nullptr) rules_->OnRecordGenerate(*self);
    if (insert) Insert();
}

void TableView::Process() {
    Settle();
    if (rules_ != nullptr) rules_->OnProcess(*self);
}

// ---- writing -----------------------------------------------------------------------------

void TableView::Insert() {
    Settle();
    if (def_.readOnly) Fail(def_.viewId, Title() + " is read-only.");
    if (LinesPending()) {
        InsertPending();
        return;
    }
    rowStamp_ = {};
    JoinHeaderDocument();
    InTransaction(&TableView::WriteRow, OneStatement(WriteKind::kInsert) && !LinesToWrite());
    for (TableView* detail : details_) {
        detail->pending_.Clear();
        detail->HeaderMoved();
    }
    exists_ = true;
    dirty_ = false;
    KeepOriginalKey();
}

// The view's own statement is the whole write: no rules, or rules that only check before it.
bool TableView::OneStatement(WriteKind kind) const {
    return rules_ == nullptr || rules_->OnlyChecksBefore(kind);
}

// Runs one write in its own transaction (or savepoint); on failure the record is as before.
// A write of one statement inside the caller's transaction needs no savepoint: a failing
// statement leaves nothing behind.
void TableView::InTransaction(void (TableView::*write)(), bool oneStatement) {
    RowImage rowBefore = row_;
    const size_t mark = undo_.Begin();
    try {
        std::optional<Transaction> transaction;
        if (!oneStatement || !Db().InTransaction()) transaction.emplace(Db());
        (this->*write)();
        if (transaction) transaction->Commit();
    } catch (...) {
        UndoSince(mark);
        row_ = std::move(rowBefore);
        throw;
    }
    undo_.End();
}

// A line written to a document header that exists joins the header's document transaction:
// the line and the header's next Update are kept together, or neither is. Not opened inside a
// transaction the caller already holds (that one keeps the document whole).
void TableView::JoinHeaderDocument() {
    if (header_ == nullptr || !header_->def_.document || !header_->exists_) return;
    if (header_->document_ != nullptr) return;
    if (Db().TransactionDepth() > 0 || Db().InTransaction()) return;
    header_->document_ = std::make_unique<Transaction>(Db());
}

// Keeps (commits) or drops (rolls back) the lines written since the header was last written.
void TableView::EndDocument(bool keep) {
    std::unique_ptr<Transaction> document = std::move(document_);
    if (document != nullptr && keep) document->Commit();
}

// One row and the pending lines of its details, inside the caller's transaction.
void TableView::WriteRow() {
    if (rules_ != nullptr) rules_->OnBeforeInsert(*self);
    CopyHeaderKey();
    AssignLineNumber();
    Statement& insert = Prepared(insert_, [this] { return layout_.InsertSql(); });
    {
        Statement::HeldBinds binds(insert);
        layout_.BindRecord(binds, record_);
        try {
            insert.Run();
        } catch (const PlatformError&) {
            if (Db().LastErrorIsDuplicateKey())
                Fail(def_.viewId, Title() + ": the record already exists.");
            throw;
        }
    }
    row_.Start();
    for (TableView* detail : details_) detail->WritePendingLines();
    if (rules_ != nullptr) rules_->OnAfterInsert(*self);
}

// Writes the lines kept in memory; the header row is already written in this transaction.
void TableView::WritePendingLines() {
    TakeHeaderKey();
    SettleDetails();
    toClear_.SettleStored(record_, defaults_);
    NoteRecordReplaced();
    if (pending_.Empty()) return;
    // The record and its clear state stand aside (swapped with storage kept for the lines)
    // while the lines are written.
    writingToClear_ = toClear_;
    std::swap(toClear_, writingToClear_);
    std::swap(record_, writingRecord_);
    const auto restore = [this] {
        std::swap(record_, writingRecord_);
        std::swap(toClear_, writingToClear_);
    };
    try {
        for (const Record& line : pending_.Lines()) {
            toClear_.MarkWhole();
            record_ = line;
            WriteRow();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Some detail holds lines that this header's insert writes with it.
bool TableView::LinesToWrite() const {
    return std::any_of(details_.begin(), details_.end(),
                       [](const TableView* detail) { return !detail->pending_.Empty(); });
}

void TableView::InsertPending() {
    CopyHeaderKey();
    if (rules_ != nullptr) rules_->OnBeforeKeep(*self);
    AssignLineNumber();
    if (pending_.Find(layout_.Key(0), record_) >= 0)
        Fail(def_.viewId, Title() + ": the record already exists.");
    pending_.Add(record_);
    exists_ = true;
    dirty_ = false;
    row_.Start();
    KeepOriginalKey();
}

int TableView::PendingIndex() const {
    int index = pending_.Find(layout_.Key(0), original_);
    if (index < 0) Fail(def_.viewId, Title() + ": the record no longer exists.");
    return index;
}

void TableView::Update() {
    Settle();
    if (def_.readOnly) Fail(def_.viewId, Title() + " is read-only.");
    if (!exists_)
        Fail(def_.viewId, Title() + ": the record was not read, so it cannot be updated.");
    if (LinesPending()) {
        pending_.Replace(PendingIndex(), record_);
    } else {
        JoinHeaderDocument();
        try {
            InTransaction(&TableView::UpdateRow, OneStatement(WriteKind::kUpdate));
        } catch (...) {
            EndDocument(false);
            throw;
        }
        EndDocument(true);
    }
    dirty_ = false;
    KeepOriginalKey();
}

// Writes only the fields changed since the row was read: another desk's change to other fields
// of the row stays, and only the indexes over changed fields are touched.
void TableView::UpdateRow() {
    if (rules_ != nullptr) rules_->OnBeforeUpdate(*self);
    std::vector<Variant> key = layout_.Values(original_, layout_.PrimaryKey());
    std::vector<int> changed = row_.Changed(record_);
    // Nothing wrote the table since the row was read: once the changed fields are written, the
    // record is what a read would find (its values are held as their columns read back).
    const bool current = Unchanged(rowStamp_);
    if (changed.empty()) {
        if (!RowExists(key)) Fail(def_.viewId, Title() + ": the record no longer exists.");
    } else {
        WriteChangedFields(changed, key);
    }
    row_.Start();
    readStamp_ = rowStamp_ = current ? Stamp() : Database::DataStamp{};
    if (rules_ != nullptr) rules_->OnAfterUpdate(*self);
}

void TableView::WriteChangedFields(const std::vector<int>& changed,
                                   const std::vector<Variant>& key) {
    Statement& update = updates_.For(Db(), changed);
    Statement::HeldBinds binds(update);
    layout_.BindFields(binds, record_, changed, 1);
    for (size_t i = 0; i < key.size(); ++i)
        binds.Bind(static_cast<int>(changed.size() + i) + 1, key[i]);
    try {
        update.Run();
    } catch (const PlatformError&) {
        if (Db().LastErrorIsDuplicateKey())
            Fail(def_.viewId, Title() + ": a record with this key already exists.");
        throw;
    }
    if (Db().Changes() == 0) Fail(def_.viewId, Title() + ": the record no longer exists.");
}

bool TableView::RowExists(const std::vector<Variant>& key) {
    Statement& query = Prepared(rowExists_, [this] {
        return "SELECT 1 FROM " + layout_.Table() + " WHERE " +
               layout_.Equal(layout_.PrimaryKey()) + " LIMIT 1";
    });
    query.BindAll(key);
    const bool found = query.Step();
    query.Reset();
    return found;
}

void TableView::Delete() {
    Settle();
    if (def_.readOnly) Fail(def_.viewId, Title() + " is read-only.");
    if (!exists_)
        Fail(def_.viewId, Title() + ": the record was not read, so it cannot be deleted.");
    rowStamp_ = {};
    if (LinesPending()) {
        pending_.Erase(PendingIndex());
    } else {
        JoinHeaderDocument();
        InTransaction(&TableView::DeleteRow, false);
        EndDocument(true);
    }
    exists_ = false;
    dirty_ = false;
    for (TableView* detail : details_) detail->HeaderMoved();
}

void TableView::DeleteRow() {
    if (rules_ != nullptr) rules_->OnBeforeDelete(*self);
    Statement& remove = Prepared(delete_, [this] { return layout_.DeleteSql(); });
    std::vector<Variant> key = layout_.Values(original_, layout_.Key(0));
    remove.BindAll(key);
    remove.Run();
    if (Db().Changes() == 0) Missing(Title() + ": the record no longer exists.");
    DeleteDetailRows(key);
}

// The lines of every detail view of this header (composed or in the catalogue) go with it, and
// the lines of their details in turn: each detail's key begins with its header's key.
void TableView::DeleteDetailRows(const std::vector<Variant>& headerKey) {
    std::vector<const ViewDef*> details;
    for (const TableView* detail : details_) details.push_back(&detail->def_);
    std::vector<std::string> headers = {def_.viewId};
    for (size_t next = 0; next < headers.size(); ++next) {
        for (const ViewDef& view : company_.GetCatalogue().Views()) {
            if (!SameId(view.headerView, headers[next])) continue;
            details.push_back(&view);
            headers.push_back(view.viewId);
        }
    }
    std::vector<std::string> done;
    for (const ViewDef* detail : details) {
        if (detail->readOnly ||
            std::find(done.begin(), done.end(), UpperCase(detail->table)) != done.end())
            continue;
        done.push_back(UpperCase(detail->table));
        if (!Db().TableExists(detail->table)) continue;
        TableLayout lines(*detail);
        if (lines.KeyCount() == 0 || lines.Key(0).size() < headerKey.size()) continue;
        std::vector<int> segments(lines.Key(0).begin(),
                                  lines.Key(0).begin() + static_cast<long>(headerKey.size()));
        Statement remove =
            Db().Prepare("DELETE FROM " + lines.Table() + " WHERE " + lines.Equal(segments));
        remove.BindAll(headerKey);
        remove.Run();
    }
}

// ---- rows kept in memory -----------------------------------------------------------------

void TableView::CopyStoredFields(Record& row) {
    Settle();
    row.resize(record_.size());
    for (int position : layout_.Stored()) {
        const auto at = static_cast<size_t>(position);
        row[at] = record_[at];
    }
}

bool TableView::HoldsRowOf(const Record& row) const {
    const std::vector<int>& key = layout_.PrimaryKey();
    return std::all_of(key.begin(), key.end(), [&](int position) {
        const auto at = static_cast<size_t>(position);
        return row[at] == original_[at];
    });
}

bool TableView::ReadFrom(const Record& row, const Database::DataStamp& stamp) {
    if (!MayReadFromMemory(stamp) || !IsRowRead(row)) return false;
    TakeRow(row, stamp);
    return true;
}

int TableView::ReadFrom(std::span<Record> rows, const Database::DataStamp& stamp) {
    if (!MayReadFromMemory(stamp)) return -1;
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const Record& row) { return IsRowRead(row); });
    if (found == rows.end()) return -1;
    TakeRow(std::move(*found), stamp);
    return static_cast<int>(found - rows.begin());
}

// Whether a Read may be answered by a row in memory: no lines held in memory, a key order of
// one row (a Read by a key that several rows share takes the first), the table at `stamp`. The
// record is settled as Read settles it.
bool TableView::MayReadFromMemory(const Database::DataStamp& stamp) {
    SettleBeforeRead();
    if (layout_.KeyCount() > 0) {
        SettleFields(layout_.Key(0));  // the header's segments lead it
        SettleFields(layout_.Key(order_));
    }
    CopyHeaderKey();
    if (layout_.KeyCount() == 0 || LinesPending() || !Unchanged(stamp)) return false;
    // The order's key is unique when it holds every segment of the primary key.
    const std::vector<int>& key = layout_.Key(order_);
    const std::vector<int>& primary = layout_.PrimaryKey();
    return std::all_of(primary.begin(), primary.end(), [&](int position) {
        return std::find(key.begin(), key.end(), position) != key.end();
    });
}

// Whether `row` is the row Read looks for: the record's header and key values.
bool TableView::IsRowRead(const Record& row) const {
    return row.size() == record_.size() && HasKeyValues(row, layout_.Key(order_));
}

// Whether `row` holds the record's values of the header's segments and of `key`.
bool TableView::HasKeyValues(const Record& row, const std::vector<int>& key) const {
    const auto same = [&](std::span<const int> positions) {
        return std::all_of(positions.begin(), positions.end(), [&](int position) {
            const auto at = static_cast<size_t>(position);
            return record_[at] == row[at];
        });
    };
    return same(std::span(layout_.Key(0)).first(HeaderSegmentCount())) && same(key);
}

// The row's stored fields become the record, as Read leaves it.
template <class Row>
void TableView::TakeRow(Row&& row, const Database::DataStamp& stamp) {
    NoteRecordReplaced();
    keptStamp_ = {};  // as Read's look at the row set aside
    toClear_.Loaded();
    for (int position : layout_.Stored()) {
        const auto at = static_cast<size_t>(position);
        if constexpr (std::is_rvalue_reference_v<Row&&>) {
            record_[at] = std::move(row[at]);
        } else {
            record_[at] = row[at];
        }
    }
    RecordArrived();
    readStamp_ = rowStamp_ = stamp;
    readOrder_ = order_;
}

}  // namespace platform::store
