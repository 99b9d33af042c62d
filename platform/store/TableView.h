#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/store/FieldsToClear.h"
#include "platform/store/PendingLines.h"
#include "platform/store/RecordUndo.h"
#include "platform/store/RowImage.h"
#include "platform/store/Statement.h"
#include "platform/store/TableCursor.h"
#include "platform/store/TableLayout.h"
#include "platform/store/Transaction.h"
#include "platform/store/UpdateStatements.h"
#include "platform/store/ViewImpl.h"
#include "platform/store/ViewRules.h"

namespace platform::store {

// A business view over one table: the current record, browse by key order under a filter,
// read, insert, update, delete with the business rules of its view id. A detail view composed
// with its header sees only the header's current lines; while the header is not inserted, the
// lines stay in memory and the header's Insert writes header and lines in one transaction.
class TableView : public View::Impl {
  public:
    using Record = std::vector<Variant>;

    TableView(CompanyDatabase& company, const ViewDef& def);
    ~TableView() override;

    const ViewDef& Def() const override { return def_; }
    CompanyDatabase& Company() override { return company_; }
    const Variant& Value(int index) override;
    void Put(int index, const Variant& value, bool verify) override;
    void BeforePut(int index) override;
    int Order() const override { return order_; }
    void SetOrder(int order) override;
    void Browse(const std::string& filter, bool ascending) override;
    bool Fetch() override;
    bool Read() override;
    bool GoTop() override;
    bool GoBottom() override;
    void RecordClear() override;
    void RecordGenerate(bool insert) override;
    void Insert() override;
    void Update() override;
    void Delete() override;
    void Process() override;
    bool Dirty() const override { return dirty_; }
    void Compose(const std::vector<View*>& views) override;
    void Rest() override;
    // Read of a row kept in memory: while the table stands at `stamp` and the row's header and
    // key values of the current order are the record's, the row becomes the record as Read
    // would make it (set aside by the next RecordClear as a read row is).
    bool ReadFrom(const Record& row, const Database::DataStamp& stamp) override;

    // For rows kept in memory (KeptRows): the current record's stored fields, decoded, into
    // `row`, sized as the record (its fields without a column stay as they were).
    void CopyStoredFields(Record& row);
    // Where this view's table stands now; the stamp of the row the record holds (invalid when
    // it is not known to be the row as read or updated, see rowStamp_).
    Database::DataStamp TableStamp() const { return Stamp(); }
    Database::DataStamp RowStamp() const { return rowStamp_; }
    // Whether `row` has the primary key of the row the record holds (as read or written last).
    bool HoldsRowOf(const Record& row) const;
    // Read, taking the row from `rows` (rows of this view's table as read at `stamp`) instead of
    // the database: the one with the header and key values Read looks for, while the table
    // still stands at `stamp`; that row is left moved from, its position returned. -1 when none
    // can stand for the read (none has those values, the table moved, the order's key is not
    // unique, the lines are in memory): the caller reads.
    int ReadFrom(std::span<Record> rows, const Database::DataStamp& stamp);

  private:
    std::string Title() const;
    // Every field of the record decoded (a fetched row decodes its fields when asked for) and
    // reset (a clear resets the stored fields when they are next needed).
    void Settle() {
        TakeHeaderKey();
        cursor_.SettleAll();
        toClear_.SettleStored(record_, defaults_);
    }
    // The fields at `positions` reset, if a clear left them.
    void SettleBeforeRead();
    void SettleFields(const std::vector<int>& positions);
    Database& Db();
    // `statement`, compiled on first use from the text `sql` gives, and reset.
    Statement& Prepared(Statement& statement, const std::function<std::string()>& sql);
    // Every change of a field of the current record goes through here, so that the row image
    // knows what the row holds and a failing operation can put the field back.
    void SetField(size_t position, const Variant& value);
    // The whole current record is about to be replaced.
    void NoteRecordReplaced();
    void UndoSince(size_t mark);
    // Read of the row RecordClear set aside, when it is still the row that Read would find.
    bool ReadKept(const std::vector<int>& key);
    // Where this view's table stands (Database::Stamp of the table), and whether it still
    // stands at `stamp`.
    Database::DataStamp Stamp() const;
    bool Unchanged(const Database::DataStamp& stamp) const;

    // Rows kept in memory.
    bool MayReadFromMemory(const Database::DataStamp& stamp);
    bool IsRowRead(const Record& row) const;
    bool HasKeyValues(const Record& row, const std::vector<int>& key) const;
    template <class Row>
    void TakeRow(Row&& row, const Database::DataStamp& stamp);

    // Header and detail.
    void LinkHeader(TableView* header);
    bool LinesPending() const;
    size_t HeaderSegmentCount() const;
    std::vector<int> HeaderSegments() const;
    std::vector<Variant> HeaderKeyColumns() const;
    void CopyHeaderKey();
    // The header's key, when the header moved since it was last taken.
    void TakeHeaderKey() {
        if (headerKeyDue_) CopyHeaderKey();
    }
    // Details take this view's key before it changes.
    void SettleDetails();
    void HeaderMoved();
    void RecordArrived();
    void KeepOriginalKey();
    void AssignLineNumber();

    // Writing.
    bool OneStatement(WriteKind kind) const;
    void InTransaction(void (TableView::*write)(), bool oneStatement);
    void JoinHeaderDocument();
    void EndDocument(bool keep);
    void WriteRow();
    void WritePendingLines();
    bool LinesToWrite() const;
    void InsertPending();
    void UpdateRow();
    void WriteChangedFields(const std::vector<int>& changed, const std::vector<Variant>& key);
    bool RowExists(const std::vector<Variant>& key);
    void DeleteRow();
    void DeleteDetailRows(const std::vector<Variant>& headerKey);
    int PendingIndex() const;
    void StartBrowse(Filter filter, bool ascending, bool fromStart);
    Filter ParseFilter(const std::string& text) const;
    const ViewDef* DetailDef(const std::string& viewId) const;

    CompanyDatabase& company_;
    const ViewDef& def_;
    TableLayout layout_;
    ViewRules* rules_;
    Record defaults_;  // a blank record
    Record record_;
    FieldsToClear toClear_;  // the fields of record_ that may differ from defaults_
    Record original_;        // key fields as read or written: they find the row
    RowImage row_;     // what the row holds in the fields changed since it was read or written
    RecordUndo undo_;  // changes of the record while a verified put or a write runs
    Record computed_;  // the last value the rules computed per field without a column
    bool exists_ = false;
    bool dirty_ = false;
    int order_ = 0;
    TableCursor cursor_;
    PendingLines pending_;
    bool browsingPending_ = false;
    std::string lastFilter_;
    TableView* header_ = nullptr;
    // The header moved and its key is not yet in the record: taken on the next use, before
    // the header's key changes again.
    bool headerKeyDue_ = false;
    std::vector<TableView*> details_;
    // Lines written since the header was last written: kept with the header's next Update.
    std::unique_ptr<Transaction> document_;
    Statement insert_, delete_, rowExists_;
    UpdateStatements updates_;
    std::vector<Statement> reads_;  // Read per key order
    // The record as Read found it in the database at `readStamp_` (invalid once any stored
    // field changes). RecordClear sets such a record aside in `kept_`, so that a Read by the
    // same key order and values while the connection's data stands still takes it back
    // instead of reading the row again.
    Database::DataStamp readStamp_;
    // The record's row as read or updated at `rowStamp_`: what the row held then, but for the
    // fields the row image keeps (changed since). Valid through puts, unlike readStamp_; an
    // update at the same stamp makes the record the row again (no read back).
    Database::DataStamp rowStamp_;
    const std::uint64_t* tableChanges_;
    int readOrder_ = 0;
    Record kept_;
    FieldsToClear keptToClear_;  // the fields of kept_ that may differ from defaults_
    Database::DataStamp keptStamp_;
    int keptOrder_ = 0;
    // Storage for the pending lines as they are written (WritePendingLines).
    Record writingRecord_;
    FieldsToClear writingToClear_;
};

}  // namespace platform::store
