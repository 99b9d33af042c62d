/*
 * Builds the function that decides whether a user may approve credit in one company. It checks the
 * password on each call, then accepts ADMIN or looks up the user's right through ApproverChecks,
 * which holds the open system database and the rights read so far. The lookup depends on the Order
 * Entry version active in the company. An exception is turned into the result's message and drops
 * the database and the cached rights.
 */
#include "frame/CreditApproverCheck.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/base/PlatformError.h"
#include "platform/erp/Organizations.h"
#include "platform/erp/SystemTables.h"
#include "platform/erp/UserAccounts.h"
#include "platform/os/TextCase.h"
#include "platform/store/Statement.h"

namespace qz {

namespace {

constexpr const char* kCreditResource = "OECREDIT";

std::string OrderEntryVersion(platform::store::Database& db, const std::string& companyId) {
    for (const auto& application : platform::erp::ReadActiveApplications(db, companyId)) {
        // Both codes must be "OE", in any case. The empty result for a company without active
        // Order Entry makes HoldsCreditRight refuse.
        if (platform::os::EqualsNoCase(application.code, "OE") &&
            platform::os::EqualsNoCase(application.secondCode, "OE")) {
            return application.version;
        }
    }
    return {};
}

bool HoldsCreditRight(platform::store::Database& db, const std::string& companyId,
                      const std::string& userId) {
    const std::string version = OrderEntryVersion(db, companyId);
    if (version.empty()) return false;
    // CSAUTH gives the user's profile in the company and CSSEC the resources of that profile. The
    // version condition matters: a right recorded for another Order Entry version does not count.
    // One matching row is enough.
    auto query = db.Prepare(
        "SELECT 1 FROM CSAUTH a JOIN CSSEC s ON s.PGMID = a.PGMID AND s.PROFILEID = a.PROFILEID "
        "WHERE a.USERID = ? AND a.COMPANYID = ? AND a.PGMID = 'OE' AND s.PGMVER = ? AND "
        "s.RESOURCEID = ?");
    query.BindAll({platform::Variant(userId), platform::Variant(companyId),
                   platform::Variant(version), platform::Variant(std::string(kCreditResource))});
    return query.Step();
}

// The system database of the checks, opened at the first and kept for the next ones (a run
// checks every order), with each user's credit right as last read. A right is read again once
// another connection has committed to the system database (PRAGMA data_version moves), so a
// right or application changed meanwhile is seen.
class ApproverChecks {
  public:
    explicit ApproverChecks(platform::erp::Installation installation)
        : installation_(std::move(installation)) {}

    platform::store::Database& Db() {
        if (!db_.IsOpen()) {
            db_ = platform::erp::OpenSystemDatabase(installation_);
            // Values of data_version can be compared only within one connection, so rights read
            // over an earlier one must go.
            rights_.clear();
        }
        return db_;
    }
    void Forget() {
        db_.Close();
        rights_.clear();
    }
    bool HoldsRight(const std::string& companyId, const std::string& userId) {
        // Read before the right itself: a commit in between then leaves the older number in the
        // cache and costs one more read. The other order could store an outdated right under the
        // new number and keep it.
        const std::int64_t version = DataVersion();
        const std::string user = platform::os::AsciiUpper(userId);
        // The key is the upper-cased user id, so "bob" and "BOB" share an entry. It leaves out the
        // company, so one object must serve a single company, as the function below ensures.
        const auto known = rights_.find(user);
        if (known != rights_.end() && known->second.dataVersion == version)
            return known->second.holds;
        const bool holds = HoldsCreditRight(Db(), companyId, userId);
        rights_[user] = {version, holds};
        return holds;
    }

  private:
    struct Right {
        std::int64_t dataVersion;
        bool holds;
    };

    std::int64_t DataVersion() {
        auto query = Db().Prepare("PRAGMA data_version");
        return query.Step() ? query.Column(0).ToInt64() : -1;
    }

    platform::erp::Installation installation_;
    platform::store::Database db_;
    std::map<std::string, Right> rights_;
};

}  // namespace

platform::business::ApproverCheck MakeCreditApproverCheck(platform::erp::Installation installation,
                                                          std::string companyId) {
    // Shared ownership lets copies of the returned function use the same connection and cache, and
    // keeps both alive as long as one copy exists.
    auto checks = std::make_shared<ApproverChecks>(std::move(installation));
    return [checks, companyId](const std::string& userId, const std::string& password) {
        platform::business::ApprovalResult result;
        try {
            if (platform::erp::CheckPassword(checks->Db(), userId, password) !=
                platform::erp::PasswordCheck::Valid) {
                result.message = "The approver " + userId + " could not be validated.";
                return result;
            }
            // ADMIN, in any case, is accepted without a query, so it needs no active Order Entry
            // in the company.
            result.approved = platform::os::EqualsNoCase(userId, "ADMIN") ||
                              checks->HoldsRight(companyId, userId);
            if (!result.approved) result.message = "User " + userId + " cannot approve credit.";
        } catch (...) {
            checks->Forget();  // opened again at the next check
            result.message = platform::CurrentError("CreditApproval").Description();
        }
        return result;
    };
}

}  // namespace qz
