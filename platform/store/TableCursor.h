#pragma once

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
// A fetched row's key columns are decoded at once, the others when first asked for (Settle):
// a wide row whose caller reads a few fields costs only those. Whatever is still undecoded is
// decoded before the statement leaves the row. When the browse runs out of rows, the last row
// is read again by its key to finish it, in the same read snapshot: a second statement
// (the pin) keeps the snapshot from the browse's first row to that read, unless the connection's
// transaction holds it.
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
    void Open();
    void PinSnapshot();
    std::string Sql() const;
    void Decode(int position);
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
    std::vector<size_t> fullKeyColumns_;      // places in SelectList() of the order's full key
    std::vector<Variant> lastKey_;            // the last row's full key as stored, kept on Release
    std::vector<int> storedIndex_;            // per field position: place in SelectList(), or -1
    std::vector<int> fullKeyPositions_;       // field positions of the order's full key
    std::vector<Variant>* record_ = nullptr;  // the record of the last row loaded
    std::vector<char> pending_;               // per field position: not decoded yet
    size_t undecoded_ = 0;
    Statement pin_;  // holds the browse's read snapshot, see above
};

}  // namespace platform::store
