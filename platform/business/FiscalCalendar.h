#pragma once

#include <optional>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/store/CompanyDatabase.h"

namespace platform::business {

// A fiscal year ("2026") and period ("01" to "13") of the company's calendar (CS0002).
struct FiscalPeriod {
    std::string year;
    std::string period;
};

// The period of an active fiscal year whose begin and end dates hold `date`; none for a blank
// date or a date the calendar does not cover.
std::optional<FiscalPeriod> FindFiscalPeriod(store::CompanyDatabase& company, Date date);

}  // namespace platform::business
