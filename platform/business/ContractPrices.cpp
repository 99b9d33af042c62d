/*
 * Tests contract periods against a date and picks the first match, so the caller's order settles
 * overlaps.
 */
#include "platform/business/ContractPrices.h"

namespace platform::business {

bool ContractCovers(const ContractPrice& contract, Date date) {
    const Date start = contract.start;
    const Date expire = contract.expire;
    if (start == kBlankDate && expire == kBlankDate) return true;
    if (start == kBlankDate) return expire >= date;
    if (expire != kBlankDate) return start <= date && date <= expire;
    return start <= date;
}

const ContractPrice* FirstCoveringContract(const std::vector<ContractPrice>& contracts, Date date) {
    for (const ContractPrice& contract : contracts) {
        // The result points into the caller's vector and is valid only while that vector is left
        // unchanged.
        if (ContractCovers(contract, date)) return &contract;
    }
    return nullptr;
}

}  // namespace platform::business
