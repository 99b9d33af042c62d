#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "OrderEntryFixture.h"
#include "platform/store/Transaction.h"

namespace businesstest {
namespace {

using ShipmentOrderLinesTest = OrderEntryTest;

// The browses of the order lines (OEORDD) begun while they are counted: a browse opened again
// after its last row (`>`) goes on with the same browse.
struct OrderLineBrowses {
    int begun = 0;

    static int Count(unsigned, void* browses, void* statement, void*) {
        const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql.rfind("SELECT", 0) == 0 && sql.find("FROM \"OEORDD\"") != std::string::npos &&
            sql.find(") >= (") != std::string::npos && sql.find("ORDER BY") != std::string::npos)
            ++static_cast<OrderLineBrowses*>(browses)->begun;
        return 0;
    }
};

// The check of a shipment's insert takes the order lines as the fill found them while nothing
// wrote them in the same transaction; outside a transaction it browses them again.
TEST_F(ShipmentOrderLinesTest, InsertBrowsesTheOrderLinesAgainOnlyOutsideTheFillsTransaction) {
    for (const bool inTransaction : {true, false}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "no transaction");
        AddOrder(inTransaction ? 2 : 3, inTransaction ? "ORD2" : "ORD3", {});
        AddLine(inTransaction ? 2 : 3, 1, 1, "A", "10", "1");
        AddLine(inTransaction ? 2 : 3, 2, 1, "B", "5", "2");
        std::optional<Transaction> transaction;
        if (inTransaction) transaction.emplace(desk->Db());
        OrderLineBrowses browses;
        sqlite3_trace_v2(desk->Db().Handle(), SQLITE_TRACE_STMT, OrderLineBrowses::Count, &browses);
        desk->StartShipment(inTransaction ? "ORD2" : "ORD3");
        desk->ShipAll();
        desk->InsertShipment();
        sqlite3_trace_v2(desk->Db().Handle(), 0, nullptr, nullptr);
        if (transaction) transaction->Commit();
        EXPECT_EQ(browses.begun, inTransaction ? 1 : 2);
    }
    EXPECT_EQ(Scalar("SELECT SUM(QTYSHPTODT) FROM OEORDD WHERE ORDUNIQ IN (2, 3)").ToDecimal(),
              Dec("30"));
}

// Reads of one order line by its key, as the posting's FindLine reads them.
int orderLineReads = 0;

int CountOrderLineReads(unsigned, void*, void* statement, void*) {
    const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql.find("FROM \"OEORDD\" WHERE \"ORDUNIQ\" = ? AND \"ORDUNIQ\" = ?") != std::string::npos)
        ++orderLineReads;
    return 0;
}

// Inside the fill's transaction the insert updates the order lines the fill kept without
// reading them again, also for a second shipment of the order after the first one's updates;
// the lines come out as when each is read before its update (no transaction).
TEST_F(ShipmentOrderLinesTest, InsertUpdatesTheKeptOrderLinesAsItUpdatesLinesItReads) {
    const auto shipTwice = [this](int uniq, bool inTransaction) {
        const std::string number = "ORD" + std::to_string(uniq);
        AddOrder(uniq, number, {});
        AddLine(uniq, 1, 1, "A", "10", "1");
        AddLine(uniq, 2, 1, "B", "5", "2");
        Exec("UPDATE OEORDD SET QTYBACKORD = 2, QTYCOMMIT = 8 WHERE ORDUNIQ = " +
             std::to_string(uniq) + " AND LINENUM = 1");
        std::optional<Transaction> transaction;
        if (inTransaction) transaction.emplace(desk->Db());
        orderLineReads = 0;
        sqlite3_trace_v2(desk->Db().Handle(), SQLITE_TRACE_STMT, CountOrderLineReads, nullptr);
        desk->StartShipment(number);
        desk->SetQuantity(1, "4");
        desk->InsertShipment();
        desk->StartShipment(number);
        desk->ShipAll();
        desk->InsertShipment();
        sqlite3_trace_v2(desk->Db().Handle(), 0, nullptr, nullptr);
        if (transaction) transaction->Commit();
        return orderLineReads;
    };
    EXPECT_EQ(shipTwice(2, true), 0);
    EXPECT_EQ(shipTwice(3, false), 3);
    Statement lines = desk->Db().Prepare("SELECT * FROM OEORDD WHERE ORDUNIQ = ? ORDER BY LINENUM");
    const auto rows = [&](int uniq) {
        std::vector<std::string> values;
        lines.Reset();
        lines.Bind(1, Variant(uniq));
        while (lines.Step()) {
            for (int column = 1; column < sqlite3_column_count(lines.Handle()); ++column)
                values.push_back(lines.Column(column).ToText());
        }
        return values;
    };
    const std::vector<std::string> kept = rows(2);
    EXPECT_EQ(kept, rows(3));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OEORDD WHERE ORDUNIQ = 2 AND COMPLETE = 1").ToInt32(),
              2);
}

struct ChangeCase {
    const char* name;
    const char* sql;      // run on the desk's connection between the fill and the insert
    const char* refusal;  // what the refused insert says; nullptr when the shipment is made
};

class OrderLineChangedTest : public OrderEntryTest,
                             public ::testing::WithParamInterface<ChangeCase> {};

// A change of the order lines between the fill and the insert, in the same transaction, is
// seen by the insert's check as a change made by another desk is.
TEST_P(OrderLineChangedTest, InsertChecksTheLinesAsTheyStandNow) {
    Transaction transaction(desk->Db());
    desk->StartShipment("ORD1");
    desk->ShipAll();
    desk->Db().Exec(GetParam().sql);
    if (GetParam().refusal == nullptr) {
        EXPECT_EQ(desk->InsertShipment(), "SH000001");
    } else {
        EXPECT_THROW(desk->InsertShipment(), PlatformError);
        EXPECT_TRUE(desk->ErrorsMention(GetParam().refusal));
    }
    transaction.Commit();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OESHIH").ToInt32(),
              GetParam().refusal == nullptr ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderLineChangedTest,
    ::testing::Values(
        ChangeCase{"Shipped", "UPDATE OEORDD SET QTYSHPTODT = 10 WHERE LINENUM = 1",
                   "another shipment of this order was entered meanwhile"},
        ChangeCase{"Completed", "UPDATE OEORDD SET COMPLETE = 1 WHERE LINENUM = 3",
                   "was shipped meanwhile by another shipment"},
        ChangeCase{"Deleted", "DELETE FROM OEORDD WHERE LINENUM = 2", "is no longer on order"},
        ChangeCase{"ChangedAndPutBack",
                   "SAVEPOINT s; UPDATE OEORDD SET QTYSHPTODT = 10 WHERE LINENUM = 1; "
                   "ROLLBACK TO s; RELEASE s",
                   nullptr},
        ChangeCase{"OtherTable", "UPDATE ARCUS SET NAMECUST = 'Renamed'", nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace businesstest
