#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/store/Database.h"
#include "platform/store/Filter.h"
#include "platform/store/TableLayout.h"

namespace platform::store {

// The rows of one browse over a table, in key order. The statement stays open between
// fetches until the connection is about to write or roll back; it then lets go and opens
// again after the last row's key, so the view may write the table it browses.
//
// The statement selects the order's full key and the fields this view's callers have read
// from its browses so far. A fetched row's key columns are decoded at once, the others when
// first asked for (Settle). A field the statement did not select is read with the row's other
// missing fields by the row's key; the browse then opens again after that row selecting it
// too. Whatever is still undecoded is decoded before the statement leaves the row (a row that
// must be whole there makes every later browse select whole rows). When the browse runs out
// of rows, the last row is read again by its key to finish it. A second statement (the pin)
// keeps the browse's read snapshot from its first row to its end, unless the connection's
// transaction holds it: every read by key sees the rows the browse sees.
//
// Rows of an order whose segments do not make the full key come in the full key's order,
// which SQLite sorts again for each group of equal segments. After some rows of an
// ascending browse outside a transaction, the next stretch of the order's index is read
// (the snapshot is the browse's): when no two entries of it share their segments, the browse
// goes on up to the stretch's last entry ordered by the segments alone, which is the same
// order without the sorting; past it, it reads the next stretch. A stretch with equal
// segments keeps the sorted browse, as does an order SQLite reads without sorting.
class TableCursor : public Database::OpenRead {
  public:
    struct Range {
        std::string restriction = "1";  // SQL condition every row meets (a detail's header key)
        std::vector<Variant> restrictionValues;
        Filter filter;
        int order = 0;
        bool ascending = true;
        bool fromStart = false;            // ignore the start values
        std::vector<Variant> startValues;  // column values of the order's segments
    };

    TableCursor(Database& db, const TableLayout& layout);
    ~TableCursor() override;
    TableCursor(const TableCursor&) = delete;
    TableCursor& operator=(const TableCursor&) = delete;

    void Start(Range range);
    // Loads the next row into the record's stored fields; false at the end (record unchanged).
    bool Next(std::vector<Variant>& record);
    // Decodes the field at `position` of the record Next loaded, if it is still undecoded.
    void Settle(int position) {
        if (undecoded_ > 0 && pending_[static_cast<size_t>(position)]) Decode(position);
    }
    // Decodes every field still undecoded.
    void SettleAll();
    // The caller overwrote the field (or, for -1, every field): nothing to decode for it.
    void Forget(int position);
    void Stop();
    bool Active() const { return active_; }
    void Release() override;

  private:
    // Per field position: what is left to do for the row Next loaded.
    enum Pending : char {
        kDone = 0,
        kToDecode = 1,  // from the statement, or by the row's key when it was not selected
        kReadByKey = 2  // read by the key; the first ask has later browses select it
    };

    void Open();
    void PinSnapshot();
    Statement OpenStatement();
    void Reopen();
    const std::string& Sql();
    void BuildFilter();
    const std::string& Built(bool ranged, const std::function<std::string()>& build);
    void SelectWanted();
    void Decode(int position);
    bool ReadByKey(const std::vector<Variant>& key, bool selectedToo);
    // Unsorted stretches (see above).
    bool MayReadUnsorted() const;
    void ReadUnsortedFrom(std::vector<Variant> segments);
    void LeaveUnsorted();
    bool StepPastStretch();
    void ClearUnread(bool selectedToo);
    std::vector<Variant> RowKey() const;
    void LoadRow(std::vector<Variant>& record);
    void KeepLastKey();
    void FinishLastRow();

    Database& db_;
    const TableLayout& layout_;
    Range range_;
    Statement statement_;
    bool active_ = false;
    bool resumed_ = false;                    // a row came: open again after lastKey_
    bool onRow_ = false;                      // the statement stands on the last row fetched
    std::vector<int> fullKeyColumns_;         // columns of the statement of the order's full key
    std::vector<Variant> lastKey_;            // the last row's full key as stored, kept on Release
    std::vector<int> selected_;               // field positions the statement selects, in order
    std::vector<int> column_;                 // per field position: column of the statement, or -1
    std::vector<char> wanted_;                // per field position: the next statement selects it
    bool widened_ = false;                    // wanted_ grew since the statement opened
    std::vector<int> fullKeyPositions_;       // field positions of the order's full key
    std::vector<Variant>* record_ = nullptr;  // the record of the last row loaded
    std::vector<char> pending_;               // per field position: a Pending
    size_t undecoded_ = 0;                    // fields not kDone
    Statement pin_;                           // holds the browse's read snapshot, see above
    bool unsorted_ = false;                   // ordered by the order's segments alone
    std::vector<Variant> unsortedBound_;      // segments the unsorted stretch stays below
    size_t sortedRows_ = 0;                   // rows fetched sorted since the last stretch
    size_t stretchRows_ = 0;                  // index entries the next stretch reads
    bool staySorted_ = false;  // equal segments met, or SQLite does not sort: stay sorted

    // A statement text as built before, by what it was built from (shape_, and for a browse the
    // range's restriction and filter): a repeated read or browse builds no text.
    struct BuiltSql {
        std::vector<int> shape;
        std::string restriction;
        std::string filter;
        std::string sql;
    };
    static constexpr size_t kBuiltKept = 8;
    std::vector<BuiltSql> built_;        // used last at the back
    std::vector<int> shape_;             // what the next text is built from
    bool filterBuilt_ = false;           // filterSql_ and filterParams_ are the range's
    std::string filterSql_;              // the range's filter as SQL
    std::vector<Variant> filterParams_;  // its values
};

}  // namespace platform::store
