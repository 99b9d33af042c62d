#pragma once

#include "platform/business/CreditApproval.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

// What the business rules need from the layers above them.
struct BusinessServices {
    // Checks a credit approver; without one every credit approval is refused.
    ApproverCheck approverCheck;
};

// Registers the rules of every view the business layer drives: the one entry point for opening
// views on a company.
void RegisterBusinessRules(store::RuleRegistry& registry, const BusinessServices& services = {});

}  // namespace platform::business
