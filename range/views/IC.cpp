/*
 * Answers questions about Inventory Control in the connected company. The version, the decimals
 * and the cost right go through static caches, so the company is asked again only once the session
 * behind an answer has closed. The serial and lot number test asks the session at each call.
 */
#include "range/views/IC.h"

#include "frame/AccpacConnection.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/os/TextCase.h"
#include "range/views/CompanyCache.h"
#include "range/views/OptionValues.h"
#include "support/GlobalsApps.h"

namespace qz::IC {

namespace {

// Null stands for a missing service as well as a service without a platform link, so callers need
// one test.
platform::erp::DatabaseLink* Link(const std::shared_ptr<DatabaseLinkService>& link) {
    return link ? link->Platform() : nullptr;
}

}  // namespace

std::string ActiveVersion(AccpacConnection& connection) {
    static CompanyCache<std::string> versions;
    // An empty version is kept like any other answer.
    return versions.Get(connection, CompanyKey(connection), [&] {
        auto* link = Link(connection.CompanyDBLinkRO());
        if (link == nullptr) return std::string();
        for (const auto& application : link->ActiveApplications()) {
            if (platform::os::EqualsNoCase(application.code, "IC") && application.active)
                return application.version;
        }
        return std::string();
    });
}

int QuantityDecimals(AccpacConnection& connection) {
    static CompanyCache<int> decimals;
    // When OptionValue throws, nothing is kept and the next call reads again.
    return decimals.Get(connection, CompanyKey(connection),
                        [&] { return OptionValue(connection, "IC0380", 5).ToBool() ? 4 : 0; });
}

bool HasSerialLotNumbers(AccpacConnection& connection) {
    // ModuleTest gives 0 for a module that is present; without a session the answer is false.
    return connection.Session() && connection.Session()->ModuleTest("SN", {}) == 0;
}

bool HasCostRight(AccpacConnection& connection) {
    static CompanyCache<bool> rights;
    // Rights differ between users, so the company id alone would hand one user's answer to
    // another.
    return rights.Get(connection, CompanyUserKey(connection), [&] {
        auto* link = Link(connection.CompanyDBLinkRW());
        if (link == nullptr) return false;
        return link->HasAccessRight(Globals::IsAppActive(*link, "IC") ? "ICCOST" : "POCOST");
    });
}

}  // namespace qz::IC
