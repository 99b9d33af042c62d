/*
 * Finds the fiscal period of a date by reading the active years in ascending order and testing
 * their periods in turn; the first match wins, so the earlier year counts if two overlap.
 */
#include "platform/business/FiscalCalendar.h"

#include <algorithm>
#include <cstdio>

#include "platform/business/ViewAccess.h"
#include "platform/store/Statement.h"

namespace platform::business {

namespace {

constexpr int kMostPeriods = 13;

std::string PeriodText(int period) {
    // Room for two digits and the terminator: 3 becomes "03".
    char text[4];
    std::snprintf(text, sizeof text, "%02d", period);
    return text;
}

}  // namespace

std::optional<FiscalPeriod> FindFiscalPeriod(store::CompanyDatabase& company, Date date) {
    if (date == 0) return std::nullopt;
    std::string columns = "FSCYEAR, PERIODS";
    for (int period = 1; period <= kMostPeriods; ++period) {
        const std::string n = std::to_string(period);
        columns += ", BGNDATE" + n + ", ENDDATE" + n;
    }
    store::Statement query =
        company.Db().Prepare("SELECT " + columns + " FROM " + TableOf(company, "CS0002") +
                             " WHERE ACTIVE = 1 ORDER BY FSCYEAR");
    while (query.Step()) {
        // The cap keeps the column index within the 13 date pairs selected, whatever PERIODS says.
        const int periods = std::min(query.Column(1).ToInt32(), kMostPeriods);
        for (int period = 1; period <= periods; ++period) {
            // The pairs follow FSCYEAR and PERIODS: period 1 is in columns 2 and 3, period 13 in
            // 26 and 27. Both dates belong to the period.
            const auto begin = query.Column(2 * period).ToInt64();
            const auto end = query.Column(2 * period + 1).ToInt64();
            if (begin <= date && date <= end)
                return FiscalPeriod{query.Column(0).ToText(), PeriodText(period)};
        }
    }
    return std::nullopt;
}

}  // namespace platform::business
