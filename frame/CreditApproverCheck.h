#pragma once

#include <string>

#include "platform/business/CreditApproval.h"
#include "platform/erp/Installation.h"

namespace qz {

// The credit approver check the Order Entry views run when a shipment or an invoice asks for a
// credit approval, for the companies of one installation: the user id and password must be
// valid for an active user, and the user must be ADMIN or hold the Order Entry resource
// OECREDIT in the company at its active Order Entry version. The password is never kept.
platform::business::ApproverCheck MakeCreditApproverCheck(platform::erp::Installation installation,
                                                          std::string companyId);

}  // namespace qz
