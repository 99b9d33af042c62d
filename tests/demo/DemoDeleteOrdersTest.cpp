/*
 * Checks that the demo orders give Delete Orders something to list, something to leave out and a
 * full set of records to delete. The tests are plain SQL on the shared read-only copy and do not
 * run the screen or its rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoCompanyFixture.h"
#include "platform/store/Database.h"
#include "platform/store/Statement.h"

namespace demo {
namespace {

using platform::store::Database;

class DemoDeleteOrderData : public DemoCompanyTest {
  protected:
    // Opens its own connection for each call and returns the first column as text, so counts are
    // compared with strings such as "0".
    static std::vector<std::string> Column(const std::string& sql) {
        Database db = Company();
        platform::store::Statement query = db.Prepare(sql);
        std::vector<std::string> values;
        while (query.Step()) values.push_back(query.Column(0).ToText());
        return values;
    }
};

// What Delete Orders lists with a wide date range: no quote, nothing shipped.
TEST_F(DemoDeleteOrderData, OldAndRecentOrdersWithoutShipmentsAreTheDeletableOnes) {
    // Of the six ORDX orders, ORDX00004 drops out as shipped and ORDX00005 as a quote.
    EXPECT_EQ(Column("SELECT ORDNUMBER FROM OEORDH WHERE ORDNUMBER LIKE 'ORDX%' AND TYPE <> 4 "
                     "AND NUMSHPMENT = 0 ORDER BY ORDNUMBER"),
              (std::vector<std::string>{"ORDX00001", "ORDX00002", "ORDX00003", "ORDX00006"}));
    EXPECT_EQ(Column("SELECT ORDNUMBER FROM OEORDH WHERE ORDNUMBER LIKE 'ORDX%' AND "
                     "ORDDATE > 20260601"),
              (std::vector<std::string>{"ORDX00006"}));
}

TEST_F(DemoDeleteOrderData, EveryOrderShippedBeforeCountsItsShipment) {
    // Counts orders that claim no shipment although one exists for their number; a single one
    // makes the result differ from "0".
    EXPECT_EQ(Column("SELECT COUNT(*) FROM OEORDH h WHERE NUMSHPMENT = 0 AND EXISTS (SELECT 1 "
                     "FROM OESHIH s WHERE s.ORDNUMBER = h.ORDNUMBER)"),
              (std::vector<std::string>{"0"}));
    EXPECT_EQ(Column("SELECT SHINUMBER FROM OESHIH WHERE ORDNUMBER = 'ORDX00004'"),
              (std::vector<std::string>{"SH990004"}));
}

// The first order has a record of each kind a deletion takes with it, and its lines commit
// no more than their locations hold committed.
TEST_F(DemoDeleteOrderData, TheFirstOrderHasOptionalFieldsCommentsAndCommittedLines) {
    const std::string first = "(SELECT ORDUNIQ FROM OEORDH WHERE ORDNUMBER = 'ORDX00001')";
    // The comparison in the query yields 1 or 0, so the test holds for however many records each
    // table has.
    for (const char* table : {"OEORDHO", "OEORDDO", "OECOIN"}) {
        EXPECT_EQ(
            Column(std::string("SELECT COUNT(*) > 0 FROM ") + table + " WHERE ORDUNIQ = " + first),
            (std::vector<std::string>{"1"}))
            << table;
    }
    // A line counts only if its location has at least its quantity committed, so one that falls
    // short would lower the 2.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM OEORDD d JOIN ICILOC l ON l.ITEMNO = d.ITEM AND "
                     "l.LOCATION = d.LOCATION WHERE d.ORDUNIQ = " +
                     first + " AND d.QTYCOMMIT > 0 AND l.QTYCOMMIT >= d.QTYCOMMIT"),
              (std::vector<std::string>{"2"}));
}

}  // namespace
}  // namespace demo
