#pragma once

#include <functional>
#include <string>

#include "platform/business/ViewAccess.h"
#include "platform/store/View.h"

namespace platform::business {

// The answer of an approver check: approved, or refused with the message to show.
struct ApprovalResult {
    bool approved = false;
    std::string message;
};

// Checks an approver's user id and password and the approver's right to approve credit. The
// session layer supplies it (it reaches the user records of the system database).
using ApproverCheck =
    std::function<ApprovalResult(const std::string& userId, const std::string& password)>;

// Names of a document's approval fields.
struct ApprovalFields {
    const char* approver;
    const char* password;
    const char* command;
    const char* approved;
};

// The credit approval a document's Process runs when its approval command is set.
class CreditApproval {
  public:
    static constexpr int kApproveCommand = 6;

    explicit CreditApproval(ApproverCheck check) : check_(std::move(check)) {}

    // The document's approval command (`command`) asks for the check.
    bool Requested(store::View& view, const NamedField& command) const;
    // Checks the approver and password; marks the document approved or refuses. The password
    // and the command are cleared whatever the outcome.
    void Process(store::View& view, const ApprovalFields& fields) const;

  private:
    ApprovalResult Check(const std::string& approver, const std::string& password) const;

    ApproverCheck check_;
};

}  // namespace platform::business
