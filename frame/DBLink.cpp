/*
 * Runs queries on the company database and hands them out as integer handles. After OPEN_,
 * QueryRun puts a view into queries_ under a new handle, the fetch and field methods look it up
 * there, and QueryFree takes it out again. ReadTogether sets up scope_, a read transaction's view
 * that queries inside it can borrow one after another. Platform calls run in guarded steps, so a
 * failure reaches the caller as false, zero or an empty result.
 */
#include "frame/DBLink.h"

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/os/TextCase.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/ReadTransaction.h"
#include "platform/store/View.h"

namespace qz {

namespace {

constexpr const char* kSource = "DBLink";

}  // namespace

DBLink::~DBLink() { CLOSE_(); }

bool DBLink::OPEN_(AccpacConnection& conAccpac) {
    // An open link keeps its first connection, even when another one is passed.
    if (connection_ != nullptr) return true;
    bool linked = false;
    platform::GuardedStep(kSource, [&] { linked = conAccpac.CompanyDBLinkRW() != nullptr; });
    if (!linked) return false;
    // Just the address is kept, so the connection must outlive this object or its CLOSE_. The link
    // is asked for again at each query.
    connection_ = &conAccpac;
    return true;
}

void DBLink::CLOSE_() {
    // Views are closed one by one under guard, so a failing one does not keep the others open, and
    // the scope goes after them. All handles are invalid afterwards.
    for (auto& [handle, query] : queries_) {
        platform::GuardedStep(kSource, [&] { query.view.reset(); });
    }
    queries_.clear();
    platform::GuardedStep(kSource, [&] { scope_ = {}; });
    connection_ = nullptr;
}

platform::store::View* DBLink::Query(std::int32_t hQuery) const {
    auto found = queries_.find(hQuery);
    return found == queries_.end() ? nullptr : found->second.view.get();
}

bool DBLink::QueryRun(const std::string& sQuery, std::int32_t& hQuery) {
    return QueryRun(sQuery, {}, hQuery);
}

bool DBLink::QueryRun(const std::string& sQuery, const std::vector<std::string>& values,
                      std::int32_t& hQuery) {
    if (platform::os::TrimBlanks(sQuery).empty() || connection_ == nullptr) return false;
    bool ran = false;
    OpenQuery query;
    platform::GuardedStep(kSource, [&] {
        auto link = connection_->CompanyDBLinkRW();
        if (!link) return;
        // Inside ReadTogether on its link the query runs on the scope's view when it is free.
        if (scope_.id != 0 && link == scope_.link) query.scope = scope_.id;
        // Taking the spare view leaves the scope without one, so a second query started while the
        // first is still open gets a view of its own.
        query.view = query.scope != 0 && scope_.spare ? std::move(scope_.spare)
                                                      : link->ViewOpener()(kQueryViewId);
        platform::store::View* view = query.view.get();
        if (view == nullptr) return;
        if (values.empty()) {
            view->Browse(sQuery, true);
        } else {
            bound_.assign(values.begin(), values.end());
            view->BrowseWithValues(sQuery, bound_);
        }
        // A statement that throws does not get here, so the caller's handle keeps its old value.
        hQuery = nextHandle_++;
        queries_.emplace(hQuery, std::move(query));
        ran = true;
    });
    bound_.clear();
    // A view whose statement failed closes, or serves the scope's next query.
    if (!ran) Release(std::move(query));
    return ran;
}

void DBLink::Release(OpenQuery query) {
    platform::GuardedStep(kSource, [&] {
        // A view is kept only for the scope it was run in, and only one at a time. Of two queries
        // open in scope 3, the first one freed becomes the spare and the second closes; a query of
        // scope 2 freed during scope 3 closes too.
        if (query.view && query.scope != 0 && query.scope == scope_.id && !scope_.spare)
            scope_.spare = std::move(query.view);
        query.view.reset();
    });
}

bool DBLink::QueryFetch(std::int32_t hQuery) {
    auto* view = Query(hQuery);
    if (view == nullptr) return false;
    bool fetched = false;
    platform::GuardedStep(kSource, [&] { fetched = view->Fetch(); });
    return fetched;
}

std::int16_t DBLink::QueryFields(std::int32_t hQuery) {
    auto* view = Query(hQuery);
    if (view == nullptr) return 0;
    std::int16_t count = 0;
    platform::GuardedStep(kSource,
                          [&] { count = static_cast<std::int16_t>(view->GetFields().Count()); });
    return count;
}

std::optional<DBField> DBLink::QueryField(std::int32_t hQuery, std::int16_t iField) {
    auto* view = Query(hQuery);
    if (view == nullptr) return std::nullopt;
    std::optional<DBField> result;
    platform::GuardedStep(kSource, [&] {
        auto& fields = view->GetFields();
        // Field numbers start at 0: with three fields, 0 to 2 are valid and 3 gives no
        // description.
        if (iField < 0 || iField >= fields.Count()) return;
        const auto& field = fields[iField];
        DBField description;
        description.SetName(field.Name());
        description.Length = static_cast<std::int16_t>(field.Size());
        description.Offset = 0;
        description.Type_ = static_cast<std::int32_t>(field.Type());
        description.Decimals = static_cast<std::int16_t>(field.Decimals());
        result = description;
    });
    return result;
}

std::string DBLink::QueryFieldValue(std::int32_t hQuery, std::int16_t iField) {
    auto* view = Query(hQuery);
    // An unknown handle, a field number out of range and a failed read all give the same empty
    // text as an empty field.
    if (view == nullptr) return {};
    std::string value;
    platform::GuardedStep(kSource, [&] {
        auto& fields = view->GetFields();
        if (iField >= 0 && iField < fields.Count()) value = fields[iField].Value().ToText();
    });
    return value;
}

bool DBLink::QueryFree(std::int32_t hQuery) {
    auto found = queries_.find(hQuery);
    if (found == queries_.end()) return false;
    OpenQuery query = std::move(found->second);
    queries_.erase(found);
    Release(std::move(query));
    return false;
}

void DBLink::ReadTogether(const std::function<void()>& reads) {
    // Declared before `restore` and therefore destroyed after it, which keeps the transaction open
    // until the scope's view is gone.
    std::optional<platform::store::ReadTransaction> snapshot;
    ReadScope outer = std::move(scope_);
    // A move need not clear a plain number such as the id, so the scope is reset explicitly; id 0
    // means that no scope is active. A nested call thus starts with its own id and view.
    scope_ = {};
    if (connection_ != nullptr) {
        platform::GuardedStep(kSource, [&] {
            auto link = connection_->CompanyDBLinkRW();
            if (!link) return;
            std::unique_ptr<platform::store::View> view = link->ViewOpener()(kQueryViewId);
            if (!view) return;
            snapshot.emplace(view->Company().Db());
            // Set last, so a failure in an earlier step leaves id 0 and the queries open their own
            // views.
            scope_ = {++lastScope_, std::move(link), std::move(view)};
        });
    }
    // The scope's view closes before its read transaction ends, also when `reads` throws.
    struct Restore {
        ReadScope& scope;
        ReadScope outer;
        ~Restore() {
            // The assignment drops this scope's view and brings back the outer scope, with its
            // spare view if it had one.
            platform::GuardedStep(kSource, [&] { scope = std::move(outer); });
        }
    } restore{scope_, std::move(outer)};
    // Runs even when no link or transaction could be had; the reads then lack a common snapshot.
    // It is not guarded, so its exceptions reach the caller.
    reads();
}

}  // namespace qz
