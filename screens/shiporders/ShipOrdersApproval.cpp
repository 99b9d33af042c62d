#include <algorithm>
#include <cctype>

#include "frame/AccpacUsers.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Session.h"
#include "platform/erp/UserRecords.h"
#include "platform/os/TextCase.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/TextBox.h"
#include "screens/shiporders/ShipOrdersScreen.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

// A switch that cannot be read counts as on (and is asked again next time): the approver is
// then validated rather than let through unchecked.
bool ShipOrdersScreen::IsSecurityEnabled() {
    if (securityEnabled_) return *securityEnabled_;
    if (!HasConnection() || !Connection().Session()) return true;
    bool enabled = true;
    const bool read = platform::GuardedStep(Constants().className, [&] {
        platform::erp::Session* session = Connection().Session()->Platform();
        if (session == nullptr)
            throw platform::PlatformError(platform::errors::kObjectMissing, "", "No session.");
        const auto organization = session->FindOrganization(session->CompanyID());
        if (!organization)
            throw platform::PlatformError(platform::errors::kObjectMissing, "", "No company.");
        enabled = organization->SecurityEnabled;
    });
    if (!read) {
        platform::GuardedStep(Constants().className, [&] { Connection().ClearErrors(); });
        return true;
    }
    securityEnabled_ = enabled;
    return enabled;
}

std::string ShipOrdersScreen::ApproverPassword() {
    const std::string typed = txtPassword_->Text();
    return Connection().SupportsIncreasedPasswordComplexity() ? typed : Upper(typed);
}

bool ShipOrdersScreen::ValidateApproval() {
    if (!IsSecurityEnabled()) return true;
    const std::string approver = afecApprovedBy_->Value().ToText();
    if (approver.empty()) return true;
    bool valid = false;
    const bool ran = platform::GuardedStep(Constants().className, [&] {
        platform::erp::Session* session = Connection().Session()->Platform();
        if (session == nullptr)
            throw platform::PlatformError(platform::errors::kObjectMissing, "", "No session.");
        AccpacUsers users(session->GetInstallation());
        if (users.Validate(approver, ApproverPassword())) {
            valid = HasCreditApprovalRight();
            return;
        }
        const std::int16_t code = users.LastError();
        if (code == platform::erp::kUsrInvalid) {
            Connection().PutError(App(26106));
        } else if (code == platform::erp::kUsrInactive) {
            Connection().PutError(Globals::FormatStringEscaped(App(26111), approver));
        } else {
            Connection().PutError(Globals::FormatStringEscaped(App(26033), approver, code));
        }
        Connection().ShowErrors();
    });
    if (!ran) Connection().ShowErrors();
    return ran && valid;
}

bool ShipOrdersScreen::HasCreditApprovalRight() {
    const std::string approver = afecApprovedBy_->Value().ToText();
    if (Upper(approver) == "ADMIN") return true;
    std::string version;
    platform::GuardedStep(Constants().className, [&] {
        for (const auto& application :
             Connection().CompanyDBLinkRW()->Platform()->ActiveApplications()) {
            if (platform::os::EqualsNoCase(application.code, "OE") &&
                platform::os::EqualsNoCase(application.secondCode, "OE")) {
                version = application.version;
                break;
            }
        }
    });
    const std::string company = Connection().Session()->CompanyID();
    const auto profile = FirstQueryValue(
        "SELECT [PROFILEID] FROM [CSAUTH] WHERE [USERID]='" + Globals::EscapeSqlQuotes(approver) +
        "' AND [COMPANYID]='" + Globals::EscapeSqlQuotes(company) + "' AND PGMID='OE'");
    if (profile &&
        FirstQueryValue("SELECT [RESOURCEID] FROM [CSSEC] WHERE [PGMID]='OE' AND [PGMVER]='" +
                        Globals::EscapeSqlQuotes(version) + "' AND [PROFILEID]='" +
                        Globals::EscapeSqlQuotes(*profile) + "' AND [RESOURCEID]='OECREDIT'")) {
        return true;
    }
    PutErrorAndShow(Globals::FormatStringEscaped(App(26275), approver));
    return false;
}

}  // namespace qz
