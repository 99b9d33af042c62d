/*
 * Builds the function that checks a credit approver directly against the system database. Each
 * call validates the password first and looks for the credit right only after that; refusals and
 * exceptions both come back as a message in the result, and nothing is shown here.
 */
#include "screens/shiporders/CreditApproverCheck.h"

#include <memory>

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
    // Without an active Order Entry there is no version to compare with, so the right is refused
    // before any query.
    if (version.empty()) return false;
    // The join needs both program and profile to agree, and one matching row is enough for the
    // right.
    auto query = db.Prepare(
        "SELECT 1 FROM CSAUTH a JOIN CSSEC s ON s.PGMID = a.PGMID AND s.PROFILEID = a.PROFILEID "
        "WHERE a.USERID = ? AND a.COMPANYID = ? AND a.PGMID = 'OE' AND s.PGMVER = ? AND "
        "s.RESOURCEID = ?");
    // The order follows the question marks: user, company, version, resource.
    query.BindAll({platform::Variant(userId), platform::Variant(companyId),
                   platform::Variant(version), platform::Variant(std::string(kCreditResource))});
    return query.Step();
}

}  // namespace

platform::business::ApproverCheck MakeCreditApproverCheck(platform::erp::Installation installation,
                                                          std::string companyId) {
    // Opened at the first check and kept for the next ones (a run checks once per order); a
    // connection that failed is opened again next time.
    auto systemDb = std::make_shared<platform::store::Database>();
    // The database is captured as a shared pointer, so copies of the function use one connection,
    // and it lives as long as the last copy.
    return [installation, companyId, systemDb](const std::string& userId,
                                               const std::string& password) {
        platform::business::ApprovalResult result;
        try {
            if (!systemDb->IsOpen()) *systemDb = platform::erp::OpenSystemDatabase(installation);
            platform::store::Database& db = *systemDb;
            // Every outcome other than Valid gets the same message.
            if (platform::erp::CheckPassword(db, userId, password) !=
                platform::erp::PasswordCheck::Valid) {
                result.message = "The approver " + userId + " could not be validated.";
                return result;
            }
            // ADMIN in any case is approved without a query of the rights, but only after the
            // password check above.
            result.approved = platform::os::EqualsNoCase(userId, "ADMIN") ||
                              HoldsCreditRight(db, companyId, userId);
            if (!result.approved) result.message = "User " + userId + " cannot approve credit.";
        } catch (...) {
            // Closing makes IsOpen false, which is what causes the next check to open the database
            // again.
            systemDb->Close();
            result.message = platform::CurrentError("CreditApproval").Description();
        }
        return result;
    };
}

}  // namespace qz
