/*
 * Checks whether a price date falls within a contract's period, and how date text becomes a
 * number. Dates are numbers of the form yyyymmdd, so comparing them as integers compares them as
 * dates.
 */
#include <gtest/gtest.h>

#include "screens/pricelist/ContractPeriod.h"

namespace qz::testing {
namespace {

struct PeriodCase {
    const char* start;
    const char* expire;
    std::int64_t date;
    bool valid;
};

// The price date against the period of a contract: open sides, the edges themselves, and
// sides that are no whole number.
const PeriodCase kCases[] = {
    {"0", "0", 20261218, true},
    {"0", "0", 0, true},
    {"0", "20261218", 20261218, true},
    {"0", "20261217", 20261218, false},
    {"20261218", "0", 20261218, true},
    {"20261219", "0", 20261218, false},
    {"20260101", "20261231", 20261218, true},
    {"20260101", "20261217", 20261218, false},
    {"20261219", "20261231", 20261218, false},
    {" 20260101 ", "0", 20261218, true},
    {"", "0", 20261218, false},
    {"2026-01-01", "0", 20261218, false},
    {"0", "x", 20261218, false},
};

TEST(ContractPeriodTest, CoversThePriceDateAsItsSidesSay) {
    // "0" leaves a side open, but a blank or unreadable side makes the period invalid: 0 to
    // 20261217 fails for 20261218 because the end has passed, "" to 0 because the start is no
    // number.
    for (const PeriodCase& c : kCases)
        EXPECT_EQ(ContractPeriod::IsValid(c.start, c.expire, c.date), c.valid)
            << c.start << " " << c.expire << " " << c.date;
}

TEST(ContractPeriodTest, ABlankOrUnreadableDateIsZero) {
    // Unlike IsValid, DateNumber gives no sign of bad text: blank and unreadable both come back as
    // 0.
    EXPECT_EQ(ContractPeriod::DateNumber("20261218"), 20261218);
    EXPECT_EQ(ContractPeriod::DateNumber(""), 0);
    EXPECT_EQ(ContractPeriod::DateNumber("12/18/2026"), 0);
}

}  // namespace
}  // namespace qz::testing
