/*
 * Decides whether a named approver may release a shipping run. ValidateApproval is the whole
 * check: it asks for the security switch, then validates the password, and then looks for the
 * credit right in the security tables. Failures inside the guarded steps end in a refusal with the
 * connection's errors shown, except for the switch, which then counts as on.
 */
#include "screens/shiporders/ApproverValidation.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "frame/AccpacConnection.h"
#include "frame/AccpacUsers.h"
#include "frame/ScreenServices.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Session.h"
#include "platform/erp/UserRecords.h"
#include "platform/os/TextCase.h"
#include "support/GlobalsFormat.h"

namespace qz {

namespace {

std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return text;
}

platform::erp::Session& PlatformSession(AccpacConnection& connection) {
    platform::erp::Session* session = connection.Session()->Platform();
    // Throws instead of answering null; the callers run it inside a guarded step, which turns this
    // into a failed step.
    if (session == nullptr)
        throw platform::PlatformError(platform::errors::kObjectMissing, "", "No session.");
    return *session;
}

}  // namespace

ApproverValidation::ApproverValidation(Setup setup) : setup_(std::move(setup)) {}

std::string ApproverValidation::Text(long number) const {
    return setup_.texts ? setup_.texts->LoadString(number) : std::string();
}

bool ApproverValidation::IsSecurityEnabled() {
    if (securityEnabled_) return *securityEnabled_;
    AccpacConnection& connection = setup_.connection;
    // Answered without being stored, so the switch is still read once a session exists.
    if (!connection.Session()) return true;
    bool enabled = true;
    const bool read = platform::GuardedStep(setup_.source, [&] {
        platform::erp::Session& session = PlatformSession(connection);
        const auto organization = session.FindOrganization(session.CompanyID());
        if (!organization)
            throw platform::PlatformError(platform::errors::kObjectMissing, "", "No company.");
        enabled = organization->SecurityEnabled;
    });
    if (!read) {
        // The failed read is not reported to the user, so its errors are removed before they could
        // appear with a later message.
        platform::GuardedStep(setup_.source, [&] { connection.ClearErrors(); });
        return true;
    }
    // Only a successful read is kept; from then on a change of the switch is not noticed by this
    // object.
    securityEnabled_ = enabled;
    return enabled;
}

std::string ApproverValidation::ApproverPassword(const std::string& typed) const {
    return setup_.connection.SupportsIncreasedPasswordComplexity() ? typed : Upper(typed);
}

bool ApproverValidation::ValidateApproval(const std::string& approver,
                                          const std::string& typedPassword) {
    // With security off neither the password nor the credit right is looked at.
    if (!IsSecurityEnabled()) return true;
    if (approver.empty()) return true;
    AccpacConnection& connection = setup_.connection;
    bool valid = false;
    const bool ran = platform::GuardedStep(setup_.source, [&] {
        AccpacUsers users(PlatformSession(connection).GetInstallation());
        if (users.Validate(approver, ApproverPassword(typedPassword))) {
            // This call shows its own message on refusal, so the step returns before the password
            // messages below.
            valid = HasCreditApprovalRight(approver);
            return;
        }
        // Belongs to the Validate call just made, so it is read before anything else is asked of
        // users. Two codes have their own text; the others share one that includes the code.
        const std::int16_t code = users.LastError();
        if (code == platform::erp::kUsrInvalid) {
            connection.PutError(Text(26106));
        } else if (code == platform::erp::kUsrInactive) {
            connection.PutError(Globals::FormatStringEscaped(Text(26111), approver));
        } else {
            connection.PutError(Globals::FormatStringEscaped(Text(26033), approver, code));
        }
        connection.ShowErrors();
    });
    // A step that broke off never reached its own ShowErrors, so the errors are shown here.
    if (!ran) connection.ShowErrors();
    return ran && valid;
}

bool ApproverValidation::HasCreditApprovalRight(const std::string& approver) {
    // Upper makes this match in any case, and no table is read for this user.
    if (Upper(approver) == "ADMIN") return true;
    AccpacConnection& connection = setup_.connection;
    const std::string version = OrderEntryVersion();
    const std::string company = connection.Session()->CompanyID();
    // Two lookups: the user's OE profile in this company, then OECREDIT for that profile at the
    // active version. A query that fails gives no value, just like one that finds nothing, so both
    // end in the refusal below.
    const auto profile = setup_.firstValue(
        "SELECT [PROFILEID] FROM [CSAUTH] WHERE [USERID]=? AND [COMPANYID]=? AND PGMID='OE'",
        {approver, company});
    if (profile && setup_.firstValue("SELECT [RESOURCEID] FROM [CSSEC] WHERE [PGMID]='OE' AND "
                                     "[PGMVER]=? AND [PROFILEID]=? AND [RESOURCEID]='OECREDIT'",
                                     {version, *profile})) {
        return true;
    }
    connection.PutError(Globals::FormatStringEscaped(Text(26275), approver));
    connection.ShowErrors();
    return false;
}

std::string ApproverValidation::OrderEntryVersion() {
    std::string version;
    platform::GuardedStep(setup_.source, [&] {
        for (const auto& application :
             setup_.connection.CompanyDBLinkRW()->Platform()->ActiveApplications()) {
            // Both codes have to match; the first such application gives the version.
            if (platform::os::EqualsNoCase(application.code, "OE") &&
                platform::os::EqualsNoCase(application.secondCode, "OE")) {
                version = application.version;
                break;
            }
        }
    });
    return version;
}

}  // namespace qz
