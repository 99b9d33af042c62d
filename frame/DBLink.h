#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/DBField.h"
#include "platform/base/Variant.h"

namespace platform::store {
class View;
}

namespace qz {

class AccpacConnection;
class DatabaseLinkService;

// Plain SQL statements on the company database through the platform's query view "CS0120",
// each query addressed by an integer handle. Handles count from 0 in the order queries ran
// and are never reused while the object lives; a freed query holds nothing, so many queries run
// and freed one after the other cost no memory each. The statement runs as given: callers quote
// and escape their literals (Globals::EscapeSqlQuotes) or pass them as values bound to "?"
// parameters. Nothing here throws: a failure answers false, 0, none or an empty text.
class DBLink {
  public:
    static constexpr const char* kQueryViewId = "CS0120";

    DBLink() = default;
    ~DBLink();
    DBLink(const DBLink&) = delete;
    DBLink& operator=(const DBLink&) = delete;

    // The first connection given stays until CLOSE_. False, holding nothing, when the
    // connection has no company read/write link (or cannot open one) to run queries on.
    bool OPEN_(AccpacConnection& conAccpac);
    // Frees every query (going on past a failure) and drops the connection.
    void CLOSE_();

    // Runs the statement on the company read/write link; hQuery takes the new handle. False,
    // with hQuery unchanged, for a blank statement, without a connection or when the query
    // fails (its message is on the session's error stack).
    bool QueryRun(const std::string& sQuery, std::int32_t& hQuery);
    // The same with the statement's "?" parameters bound to the values, in order, as texts.
    bool QueryRun(const std::string& sQuery, const std::vector<std::string>& values,
                  std::int32_t& hQuery);
    // Queries run and not yet freed.
    std::size_t OpenQueries() const { return queries_.size(); }
    // Moves to the next row; false at the end and for a handle that is unknown or freed.
    bool QueryFetch(std::int32_t hQuery);
    // Number of result columns; 0 for a handle that is unknown or freed.
    std::int16_t QueryFields(std::int32_t hQuery);
    // Column iField (from 0); none for a handle or column that does not exist.
    std::optional<DBField> QueryField(std::int32_t hQuery, std::int16_t iField);
    // The current row's value of column iField as text; empty on any failure.
    std::string QueryFieldValue(std::int32_t hQuery, std::int16_t iField);
    // Closes the query's view. Always false.
    bool QueryFree(std::int32_t hQuery);
    // Runs `reads` with the queries it runs sharing one read transaction (one snapshot) of the
    // company database; as they are when a transaction is already open or there is no link.
    // Queries run and freed one after the other inside it run on one query view.
    void ReadTogether(const std::function<void()>& reads);

  private:
    // A query run and not yet freed; `scope` names the ReadTogether whose view it runs on.
    struct OpenQuery {
        std::unique_ptr<platform::store::View> view;
        std::uint64_t scope = 0;
    };
    // The innermost ReadTogether running: its link and its query view while no query holds it.
    struct ReadScope {
        std::uint64_t id = 0;
        std::shared_ptr<DatabaseLinkService> link;
        std::unique_ptr<platform::store::View> spare;
    };

    platform::store::View* Query(std::int32_t hQuery) const;
    // Closes the query's view, or keeps it for the next query of its ReadTogether.
    void Release(OpenQuery query);

    std::map<std::int32_t, OpenQuery> queries_;
    std::vector<platform::Variant> bound_;  // a query's values while it runs
    ReadScope scope_;
    std::uint64_t lastScope_ = 0;
    std::int32_t nextHandle_ = 0;
    AccpacConnection* connection_ = nullptr;
};

}  // namespace qz
