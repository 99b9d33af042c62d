/*
 * Answers the screen's approval questions through one ApproverValidation that is built on first
 * need and then shared. The approver and password are read from their controls at the moment of
 * the call, so both controls must exist by then. Queries the validation needs come back to the
 * screen through FirstQueryValue.
 */
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/TextBox.h"
#include "screens/shiporders/ApproverValidation.h"
#include "screens/shiporders/ShipOrdersScreen.h"

// The screen's approver members: they hand over to ApproverValidation with the approver and
// password the screen shows.
namespace qz {

ApproverValidation& ShipOrdersScreen::Approval() {
    if (!approval_) {
        // The callback captures this screen, so the object must not outlive it; holding it in
        // approval_ ties the two together.
        approval_ = std::make_unique<ApproverValidation>(ApproverValidation::Setup{
            .connection = Connection(),
            .texts = ResApp(),
            .source = Constants().className,
            .firstValue = [this](const std::string& sql, const std::vector<std::string>& values) {
                return FirstQueryValue(sql, values);
            }});
    }
    return *approval_;
}

bool ShipOrdersScreen::IsSecurityEnabled() {
    // Without a connection security counts as enabled. The test comes first because building the
    // validation asks for the connection.
    if (!HasConnection()) return true;
    return Approval().IsSecurityEnabled();
}

std::string ShipOrdersScreen::ApproverPassword() {
    return Approval().ApproverPassword(txtPassword_->Text());
}

bool ShipOrdersScreen::ValidateApproval() {
    return Approval().ValidateApproval(afecApprovedBy_->Value().ToText(), txtPassword_->Text());
}

bool ShipOrdersScreen::HasCreditApprovalRight() {
    return Approval().HasCreditApprovalRight(afecApprovedBy_->Value().ToText());
}

}  // namespace qz
