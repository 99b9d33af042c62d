/*
 * Deletes an order through its view and checks in the database what went, what stayed and what was
 * given back. The fixture's own connection writes the rows and reads the outcome, while the
 * deletion runs on the desk's connection, so the checks see what was really stored. A test reads
 * an order first, may then change the database behind the view's back, and calls Delete, which
 * turns a PlatformError into its number.
 */
#include "OrderEntryFixture.h"

namespace businesstest {
namespace {

// Every table of an order's own records below its header, with one row of order 1 and one of
// order 2 (which stays).
struct OrderRecordTable {
    const char* table;
    const char* columns;  // after ORDUNIQ
    const char* values;
};
const OrderRecordTable kOrderRecords[] = {
    {"OEORDD", "LINENUM, LINETYPE", "9, 2"},
    {"OEORDHO", "OPTFIELD", "'REGION'"},
    {"OECOIN", "UNIQUIFIER, COIN", "1, 'Call first'"},
    {"OEORDQ", "LINENUM", "1"},
    {"OETERMO", "PAYMENT", "1"},
    {"OEORDDO", "LINENUM, OPTFIELD", "1, 'COLOR'"},
    {"OEORDDB", "LINENUM, BOMNO", "1, 'BOM1'"},
    {"OEORDDK", "LINENUM, COMPNUM", "1, 1"},
    {"OEORDKS", "LINENUM, COMPNUM, SERIALNUMF", "1, 1, 'S1'"},
    {"OEORDKL", "LINENUM, COMPNUM, LOTNUMF", "1, 1, 'L1'"},
    {"OEORDDL", "LINENUM, LOTNUMF", "1, 'L1'"},
    {"OEORDDS", "LINENUM, SERIALNUMF", "1, 'S1'"},
};

// Order ORD1 of the fixture with every kind of record, and ORD2 beside it. ORD1's lines commit
// 6 of A and 4 of B (in cases of 12) at WH1, which holds 15 A and 30 B committed.
class OrderDeletionTest : public OrderEntryTest {
  protected:
    void SetUp() override {
        OrderEntryTest::SetUp();
        AddOrder(2, "ORD2", {});
        AddLine(2, 1, 1, "A", "5", "2.5");
        Exec(
            "UPDATE OEORDD SET QTYCOMMIT = 6, UNITCONV = 1 WHERE LINENUM = 1;"
            "UPDATE OEORDD SET QTYCOMMIT = 4, UNITCONV = 12 WHERE ORDUNIQ = 1 AND LINENUM = 2;"
            "INSERT INTO ICILOC (ITEMNO, LOCATION, QTYCOMMIT) VALUES ('A', 'WH1', 15),"
            " ('B', 'WH1', 30), ('A', 'WH2', 7);");
        for (const OrderRecordTable& records : kOrderRecords) {
            for (int order : {1, 2}) {
                Exec(std::string("INSERT INTO ") + records.table + " (ORDUNIQ, " + records.columns +
                     ") VALUES (" + std::to_string(order) + ", " + records.values + ")");
            }
        }
        orders = desk->Open("OE0520");
    }

    // Reads the order by its uniquifier, as the screen does.
    bool ReadOrder(int uniquifier) {
        // The result is false when no such order is stored, which is how a test sees that the
        // header is gone.
        orders->SetOrder(0);
        orders->GetFields().ByName("ORDUNIQ").PutWithoutVerification(Variant(uniquifier));
        return orders->Read();
    }
    // Deletes the order read; the failure's number, 0 when it was deleted.
    long Delete() {
        try {
            orders->Delete();
            return 0;
        } catch (const PlatformError& failure) {
            return failure.Number();
        }
    }
    long Count(const std::string& table, int order) {
        return Scalar("SELECT COUNT(*) FROM " + table + " WHERE ORDUNIQ = " + std::to_string(order))
            .ToInt64();
    }
    std::string Committed(const char* item, const char* location = "WH1") {
        return Scalar(std::string("SELECT QTYCOMMIT FROM ICILOC WHERE ITEMNO = '") + item +
                      "' AND LOCATION = '" + location + "'")
            .ToText();
    }
    // Nothing of ORD1 changed.
    void ExpectOrderKept() {
        EXPECT_EQ(Count("OEORDH", 1), 1);
        EXPECT_EQ(Count("OEORDD", 1), 4);
        for (const OrderRecordTable& records : kOrderRecords) {
            EXPECT_GE(Count(records.table, 1), 1) << records.table;
        }
        EXPECT_EQ(Committed("A"), "15");
        EXPECT_EQ(Committed("B"), "30");
    }

    std::unique_ptr<View> orders;
};

TEST_F(OrderDeletionTest, TheOrderGoesWithItsLinesAndEveryRecordOfItsViews) {
    std::map<std::string, long> otherOrder;
    for (const OrderRecordTable& records : kOrderRecords)
        otherOrder[records.table] = Count(records.table, 2);
    ASSERT_TRUE(ReadOrder(1));
    EXPECT_EQ(Delete(), 0);
    EXPECT_EQ(Count("OEORDH", 1), 0);
    for (const OrderRecordTable& records : kOrderRecords) {
        EXPECT_EQ(Count(records.table, 1), 0) << records.table;
        EXPECT_EQ(Count(records.table, 2), otherOrder[records.table]) << records.table;
    }
    EXPECT_EQ(Count("OEORDH", 2), 1);
}

TEST_F(OrderDeletionTest, WhatItsLinesCommittedGoesBackToTheirLocations) {
    ASSERT_TRUE(ReadOrder(1));
    EXPECT_EQ(Delete(), 0);
    EXPECT_EQ(Committed("A"), "9");         // 15 less 6
    EXPECT_EQ(Committed("B"), "0");         // 30 less 4 cases of 12, never below 0
    EXPECT_EQ(Committed("A", "WH2"), "7");  // another location
}

TEST_F(OrderDeletionTest, AnOrderWithShipmentsIsRefusedAndKeptWhole) {
    struct Case {
        const char* name;
        const char* shipments;
    };
    // The second case leaves NUMSHPMENT at 0, so looking at the header's counter alone would miss
    // the shipment. Either sign by itself must stop the deletion.
    const Case cases[] = {
        {"counted on the order", "UPDATE OEORDH SET NUMSHPMENT = 1 WHERE ORDUNIQ = 1"},
        {"a shipment names it",
         "INSERT INTO OESHIH (SHIUNIQ, SHINUMBER, ORDNUMBER) "
         "VALUES (50, 'SH50', 'ORD1')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ReadOrder(1));
        Exec(c.shipments);  // after the read, as another desk would
        desk->errors.Clear();
        EXPECT_EQ(Delete(), errors::kRecordInUse);
        EXPECT_TRUE(desk->ErrorsMention("has shipments and cannot be deleted"));
        ExpectOrderKept();
        // Removes both signs, so that the next case is refused for its own sign and not for one
        // left over.
        Exec("UPDATE OEORDH SET NUMSHPMENT = 0; DELETE FROM OESHIH");
    }
}

TEST_F(OrderDeletionTest, AnOrderShippedByAnotherDeskAfterTheReadIsRefused) {
    ASSERT_TRUE(ReadOrder(1));
    // A second Desk has its own connection, so the order read above still shows no shipment. The
    // refusal has to come from what the database holds when Delete runs.
    Desk other(path_);
    other.StartShipment("ORD1");
    other.ShipAll();
    other.InsertShipment();
    EXPECT_EQ(Scalar("SELECT NUMSHPMENT FROM OEORDH WHERE ORDUNIQ = 1").ToInt64(), 1);
    EXPECT_EQ(Delete(), errors::kRecordInUse);
    EXPECT_EQ(Count("OEORDH", 1), 1);
}

TEST_F(OrderDeletionTest, AnOrderDeletedMeanwhileIsToldApartAsMissing) {
    ASSERT_TRUE(ReadOrder(1));
    // Just the header goes. Its lines and committed quantities stay, so a deletion that carried on
    // without a header would show in the checks below.
    Exec("DELETE FROM OEORDH WHERE ORDUNIQ = 1");
    desk->errors.Clear();
    EXPECT_EQ(Delete(), errors::kRecordMissing);
    EXPECT_TRUE(desk->ErrorsMention("no longer exists"));
    EXPECT_EQ(Count("OEORDD", 1), 4);  // nothing else was touched
    EXPECT_EQ(Committed("A"), "15");
    EXPECT_FALSE(ReadOrder(1));
}

TEST_F(OrderDeletionTest, AFailureOnTheWayLeavesEverythingAsItWas) {
    // In SQLite, ABORT undoes the failing statement but leaves the open transaction and its
    // earlier changes in place. The order is therefore whole afterwards only if the deletion rolls
    // back the steps it had already done.
    Exec("CREATE TRIGGER FAULT BEFORE DELETE ON OEORDKL BEGIN SELECT RAISE(ABORT, 'disk'); END");
    ASSERT_TRUE(ReadOrder(1));
    const long number = Delete();
    EXPECT_NE(number, 0);
    EXPECT_NE(number, errors::kRecordMissing);
    EXPECT_NE(number, errors::kRecordInUse);
    ExpectOrderKept();
}

}  // namespace
}  // namespace businesstest
