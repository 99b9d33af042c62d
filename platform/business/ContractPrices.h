#pragma once

#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"

namespace platform::business {

// One contract price of a customer as stored: its period (yyyymmdd numbers, 0 leaves that side
// open) and how it prices.
struct ContractPrice {
    enum Type { kDiscountPercentage = 1, kFixedPrice = 2 };

    Date start = kBlankDate;
    Date expire = kBlankDate;
    int type = kDiscountPercentage;
    Decimal discount;    // percent off the price list's price
    Decimal fixedPrice;  // per stocking unit
};

// Whether the contract's period covers `date`: no period at all always; only an expiry up to
// and including it; only a start from it on; both, from start to expiry.
bool ContractCovers(const ContractPrice& contract, Date date);

// The first contract of `contracts` (in the order they were read) that covers `date`, or
// nullptr.
const ContractPrice* FirstCoveringContract(const std::vector<ContractPrice>& contracts, Date date);

}  // namespace platform::business
