/*
 * Checks that the demo company holds stock, vendor and reorder data for the cases a reorder run
 * has to tell apart. States pairs a description with a counting query, most of them built by
 * adding a condition to the join in kReorderRows, and the first test wants a row for each. The
 * second test counts rows that break a rule between the tables and wants none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoCompanyFixture.h"
#include "DemoQueries.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "testsupport/DemoTemplate.h"

namespace demo {
namespace {

using platform::store::Database;

using demotest::Count;

// Item vendor rows a reorder run takes (vendor type of the item, item in use at the location)
// with their available quantity and the season levels that cover 14 March.
const char* const kReorderRows =
    "SELECT COUNT(*) FROM ICITMV v JOIN ICITEM i ON i.ITEMNO = v.ITEMNO AND i.VENDTYPE = "
    "v.VENDTYPE AND i.INACTIVE = 0 JOIN ICILOC l ON l.ITEMNO = v.ITEMNO AND l.ACTIVE = 1 "
    "JOIN ICREORD s ON s.ITEMNO = v.ITEMNO AND (s.LOCATION = l.LOCATION OR s.REORDFOR = 2) "
    "AND s.STARTDATE <= 19000314 AND s.ENDDATE >= 19000314 JOIN APVEN a ON a.VENDORID = "
    "v.VENDNUM WHERE ";

struct StockStateCase {
    const char* name;
    std::string sql;
};

// The list is built at the first call and kept, so the returned reference stays valid. Available
// quantity is on hand plus on order less committed: 10 + 5 - 8 gives 7, which is below a minimum
// of 12. A quantity equal to the minimum is neither below nor above.
const std::vector<StockStateCase>& States() {
    static const std::vector<StockStateCase> states = {
        {"below the reorder point",
         std::string(kReorderRows) + "l.QTYONHAND + l.QTYONORDER - l.QTYCOMMIT < s.MINQTY"},
        {"above the reorder point",
         std::string(kReorderRows) + "l.QTYONHAND + l.QTYONORDER - l.QTYCOMMIT > s.MINQTY"},
        {"below, with a reorder multiple",
         std::string(kReorderRows) +
             "l.QTYONHAND + l.QTYONORDER - l.QTYCOMMIT < s.MINQTY AND s.REORDQTY > 0"},
        {"below, bought in a unit other than the stocking unit",
         std::string(kReorderRows) +
             "l.QTYONHAND + l.QTYONORDER - l.QTYCOMMIT < s.MINQTY AND v.CONVERSION <> 1"},
        {"below, with a vendor minimum",
         std::string(kReorderRows) +
             "l.QTYONHAND + l.QTYONORDER - l.QTYCOMMIT < s.MINQTY AND v.MINQTY > 0"},
        {"item vendor on hold", std::string(kReorderRows) + "a.SWHOLD = 1"},
        {"one reorder level for all locations", std::string(kReorderRows) + "s.REORDFOR = 2"},
        {"a reorder level per location", std::string(kReorderRows) + "s.REORDFOR = 1"},
        {"an item in two seasons",
         "SELECT COUNT(*) FROM (SELECT ITEMNO FROM ICREORD GROUP BY ITEMNO, LOCATION, REORDFOR "
         "HAVING COUNT(*) > 1)"},
        {"an item with two vendors",
         "SELECT COUNT(*) FROM (SELECT ITEMNO FROM ICITMV GROUP BY ITEMNO "
         "HAVING COUNT(DISTINCT VENDNUM) > 1)"},
        {"a unit conversion other than 1", "SELECT COUNT(*) FROM ICUNIT WHERE CONVERSION <> 1"},
        {"an item without reorder levels",
         "SELECT COUNT(*) FROM ICITEM i WHERE NOT EXISTS "
         "(SELECT 1 FROM ICREOR r WHERE r.ITEMNO = i.ITEMNO)"},
        {"an inactive vendor", "SELECT COUNT(*) FROM APVEN WHERE SWACTV = 0"},
    };
    return states;
}

class DemoStocking : public DemoCompanyTest {};

TEST_F(DemoStocking, AReorderRunFindsRowsInEveryState) {
    Database db = Company();
    // The counts are of joined rows, not items: a level with REORDFOR = 2 matches each active
    // location of its item, so one item can count several times.
    for (const StockStateCase& state : States()) EXPECT_GT(Count(db, state.sql), 0) << state.name;
}

TEST_F(DemoStocking, SeasonsKeepYear1900AndEveryItemVendorHasItsUnits) {
    Database db = Company();
    // The join compares full dates with 14 March 1900, so a season dated in another year could
    // fail to match its days. BETWEEN includes both ends, which allows 1 January and 31 December.
    EXPECT_EQ(Count(db,
                    "SELECT COUNT(*) FROM ICREORD WHERE STARTDATE NOT BETWEEN 19000101 AND "
                    "19001231 OR ENDDATE NOT BETWEEN 19000101 AND 19001231"),
              0);
    // The conversion is stored in both tables and must agree: a vendor row that buys in a unit of
    // 12 needs that unit with 12 in ICUNIT.
    EXPECT_EQ(Count(db,
                    "SELECT COUNT(*) FROM ICITMV v WHERE NOT EXISTS (SELECT 1 FROM ICUNIT u "
                    "WHERE u.ITEMNO = v.ITEMNO AND u.UNIT = v.BUYUNIT AND u.CONVERSION = "
                    "v.CONVERSION)"),
              0);
    // A season row needs its header with the same item, location and REORDFOR; matching the item
    // alone is not enough.
    EXPECT_EQ(Count(db,
                    "SELECT COUNT(*) FROM ICREORD d WHERE NOT EXISTS (SELECT 1 FROM ICREOR h "
                    "WHERE h.ITEMNO = d.ITEMNO AND h.LOCATION = d.LOCATION AND h.REORDFOR = "
                    "d.REORDFOR)"),
              0);
}

}  // namespace
}  // namespace demo
