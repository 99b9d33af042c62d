/*
 * Runs a document's credit approval: takes the approver and password from its fields, asks the
 * supplied check, and records the answer.
 */
#include "platform/business/CreditApproval.h"

#include "platform/business/ViewAccess.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

bool CreditApproval::Requested(store::View& view, const NamedField& command) const {
    return IntOf(view, command) == kApproveCommand;
}

void CreditApproval::Process(store::View& view, const ApprovalFields& fields) const {
    const std::string approver = TextOf(view, fields.approver);
    const std::string password = view.GetFields().ByName(fields.password).Value().ToText();
    // These resets come before the check because a refusal leaves Process at once. The password is
    // then already cleared from the field, the command will not run again, and the document stays
    // unapproved.
    SetField(view, fields.password, std::string());
    SetField(view, fields.command, 0);
    SetField(view, fields.approved, 0);
    const ApprovalResult result = Check(approver, password);
    if (!result.approved) store::Refuse(result.message);
    SetField(view, fields.approved, 1);
}

ApprovalResult CreditApproval::Check(const std::string& approver,
                                     const std::string& password) const {
    if (approver.empty()) return {false, "Enter the user ID of the credit approver."};
    // Calling an empty std::function would throw std::bad_function_call, so a missing check
    // becomes an ordinary refusal.
    if (!check_)
        return {false, "Credit approvals cannot be checked: no approver check is available."};
    ApprovalResult result = check_(approver, password);
    if (!result.approved && result.message.empty()) {
        result.message = "User " + approver + " cannot approve credit.";
    }
    return result;
}

}  // namespace platform::business
