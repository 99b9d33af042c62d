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

    TableCursor(Database& db, const TableLayout& layout) : db_(db), layout_(layout) {}
    ~TableCursor() override;
    TableCursor(const TableCursor&) = delete;
    TableCursor& operator=(const TableCursor&) = delete;

    void Start(Range range);
    // Loads the next row into the record's stored fields; false at the end (record unchanged).
    bool Next(std::vector<Variant>& record);
    void Stop();
    bool Active() const { return active_; }
    void Release() override;

  private:
    void Open();
    std::string Sql() const;

    Database& db_;
    const TableLayout& layout_;
    Range range_;
    Statement statement_;
    bool active_ = false;
    bool resumed_ = false;                // a row came: open again after lastKey_
    bool onRow_ = false;                  // the statement stands on the last row fetched
    std::vector<size_t> fullKeyColumns_;  // places in SelectList() of the order's full key
    std::vector<Variant> lastKey_;        // the last row's full key as stored, kept on Release
};

}  // namespace platform::store
