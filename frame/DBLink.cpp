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
    if (connection_ != nullptr) return true;
    bool linked = false;
    platform::GuardedStep(kSource, [&] { linked = conAccpac.CompanyDBLinkRW() != nullptr; });
    if (!linked) return false;
    connection_ = &conAccpac;
    return true;
}

void DBLink::CLOSE_() {
    for (auto& [handle, query] : queries_) {
        platform::GuardedStep(kSource, [&] { query.reset(); });
    }
    queries_.clear();
    connection_ = nullptr;
}

platform::store::View* DBLink::Query(std::int32_t hQuery) const {
    auto found = queries_.find(hQuery);
    return found == queries_.end() ? nullptr : found->second.get();
}

bool DBLink::QueryRun(const std::string& sQuery, std::int32_t& hQuery) {
    return QueryRun(sQuery, {}, hQuery);
}

bool DBLink::QueryRun(const std::string& sQuery, const std::vector<std::string>& values,
                      std::int32_t& hQuery) {
    if (platform::os::TrimBlanks(sQuery).empty() || connection_ == nullptr) return false;
    bool ran = false;
    platform::GuardedStep(kSource, [&] {
        auto link = connection_->CompanyDBLinkRW();
        if (!link) return;
        // The view closes with this scope unless the statement ran.
        std::unique_ptr<platform::store::View> view = link->ViewOpener()(kQueryViewId);
        if (!view) return;
        if (values.empty()) {
            view->Browse(sQuery, true);
        } else {
            view->BrowseWithValues(sQuery,
                                   std::vector<platform::Variant>(values.begin(), values.end()));
        }
        hQuery = nextHandle_++;
        queries_.emplace(hQuery, std::move(view));
        ran = true;
    });
    return ran;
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
    if (!QueryField(hQuery, iField)) return {};
    std::string value;
    platform::GuardedStep(kSource,
                          [&] { value = Query(hQuery)->GetFields()[iField].Value().ToText(); });
    return value;
}

bool DBLink::QueryFree(std::int32_t hQuery) {
    if (Query(hQuery) == nullptr) return false;
    platform::GuardedStep(kSource, [&] { queries_.erase(hQuery); });
    return false;
}

void DBLink::ReadTogether(const std::function<void()>& reads) {
    std::optional<platform::store::ReadTransaction> snapshot;
    if (connection_ != nullptr) {
        platform::GuardedStep(kSource, [&] {
            auto link = connection_->CompanyDBLinkRW();
            if (!link) return;
            std::unique_ptr<platform::store::View> view = link->ViewOpener()(kQueryViewId);
            if (view) snapshot.emplace(view->Company().Db());
        });
    }
    reads();
}

}  // namespace qz
