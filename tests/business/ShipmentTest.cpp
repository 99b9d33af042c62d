/*
 * Runs shipments through a Desk and checks both the view fields and the stored rows. A test calls
 * StartShipment to fill the shipment from an order, sets quantities on the filled lines, then
 * calls InsertShipment and reads the tables back with Scalar or OrderLine. Fields are addressed by
 * number: on the shipment, 137 is the total quantity to ship and 138 is 1 when an open charge goes
 * along; on a line, 15 is the outstanding quantity, 23 the quantity to ship and 24 what stays open
 * afterwards. Parameterized suites cover orders that cannot ship and the numbering of shipments.
 */
#include "OrderEntryFixture.h"

namespace businesstest {
namespace {

using ShipmentTest = OrderEntryTest;

TEST_F(ShipmentTest, ProcessListsTheOpenLinesOfTheOrderWithNothingToShip) {
    desk->StartShipment("ORD1");
    View& lines = *desk->shipmentLines;
    lines.RecordClear();
    lines.Browse("", true);
    // Each entry reads item:outstanding:to ship, so "A:10:0" is item A with 10 open and nothing
    // entered yet. The third line has no item and no quantity because it is the order's charge.
    std::vector<std::string> seen;
    while (lines.Fetch()) {
        seen.push_back(Desk::Get(lines, 4).ToText() + ":" +
                       Desk::Get(lines, 15).ToDecimal().ToString() + ":" +
                       Desk::Get(lines, 23).ToDecimal().ToString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A:10:0", "B:4:0", ":0:0"}));
    EXPECT_EQ(Desk::Get(*desk->shipment, 137).ToDecimal(), Decimal());
    // The charge is already part of the shipment after the fill, although the total quantity is
    // still zero.
    EXPECT_EQ(Desk::Get(*desk->shipment, 138).ToInt32(), 1);
    EXPECT_EQ(Desk::Get(*desk->shipment, 5).ToText(), "C1");
}

TEST_F(ShipmentTest, ShipAllCommandFillsTheOutstandingQuantities) {
    desk->StartShipment("ORD1");
    desk->ShipAll();
    // 10 of item A plus 4 of item B; the charge adds no quantity.
    EXPECT_EQ(Desk::Get(*desk->shipment, 137).ToDecimal(), Dec("14"));
    EXPECT_EQ(Desk::Get(*desk->shipment, 455).ToInt32(), 0);
}

TEST_F(ShipmentTest, InsertNumbersTheShipmentAndCompletesTheOrder) {
    desk->StartShipment("ORD1");
    desk->ShipAll();
    EXPECT_EQ(desk->InsertShipment(), "SH000001");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OESHID WHERE SHIUNIQ = 1").ToInt32(), 3);
    EXPECT_EQ(Scalar("SELECT SHITOTAL FROM OESHIH").ToDecimal(), Dec("80"));  // 25 + 40 + 15
    EXPECT_EQ(Scalar("SELECT LASTSHINUM FROM OEORDH").ToText(), "SH000001");
    // The order header and its lines use different values: a finished line has COMPLETE 1, while
    // the header has 1 as long as something is open and 2 once every line is done.
    EXPECT_EQ(Scalar("SELECT COMPLETE FROM OEORDH").ToInt32(), 2);
    for (int line : {1, 2, 3}) EXPECT_EQ(OrderLine(line, "COMPLETE"), Decimal::FromInt(1)) << line;
    EXPECT_EQ(OrderLine(1, "QTYSHPTODT"), Dec("10"));
    EXPECT_EQ(OrderLine(1, "QTYBACKORD"), Decimal());
    EXPECT_TRUE(desk->errors.Entries().empty());
}

TEST_F(ShipmentTest, PartialShipmentLeavesTheRestOutstanding) {
    desk->StartShipment("ORD1");
    desk->SetQuantity(1, "4");
    desk->InsertShipment();
    EXPECT_EQ(OrderLine(1, "QTYSHPTODT"), Dec("4"));
    // 10 ordered less 4 shipped leaves 6 backordered, and the line stays incomplete.
    EXPECT_EQ(OrderLine(1, "QTYBACKORD"), Dec("6"));
    EXPECT_EQ(OrderLine(1, "COMPLETE"), Decimal());
    EXPECT_EQ(OrderLine(2, "QTYSHPTODT"), Decimal());
    EXPECT_EQ(OrderLine(3, "COMPLETE"),
              Decimal::FromInt(1));  // the charge went with the first shipment
    EXPECT_EQ(Scalar("SELECT COMPLETE FROM OEORDH").ToInt32(), 1);

    desk->StartShipment("ORD1");
    desk->shipmentLines->RecordClear();
    desk->shipmentLines->Browse("ORDLINENUM = 1", true);
    ASSERT_TRUE(desk->shipmentLines->Fetch());
    EXPECT_EQ(Desk::Get(*desk->shipmentLines, 15).ToDecimal(), Dec("6"));
    EXPECT_EQ(Desk::Get(*desk->shipmentLines, 24).ToDecimal(), Dec("6"));
    EXPECT_EQ(Desk::Get(*desk->shipment, 138).ToInt32(), 0);
    desk->ShipAll();
    EXPECT_EQ(desk->InsertShipment(), "SH000002");
    EXPECT_EQ(OrderLine(1, "QTYSHPTODT"), Dec("10"));
    EXPECT_EQ(Scalar("SELECT COMPLETE FROM OEORDH").ToInt32(), 2);
}

// The order stays open while any of its lines does, also one the shipment does not carry.
TEST_F(ShipmentTest, LineDroppedFromTheShipmentKeepsTheOrderOpen) {
    desk->StartShipment("ORD1");
    desk->ShipAll();
    View& lines = *desk->shipmentLines;
    lines.RecordClear();
    lines.Browse("ORDLINENUM = 2", true);
    ASSERT_TRUE(lines.Fetch());
    lines.Delete();
    desk->InsertShipment();
    EXPECT_EQ(OrderLine(1, "COMPLETE"), Decimal::FromInt(1));
    EXPECT_EQ(OrderLine(2, "COMPLETE"), Decimal());
    EXPECT_EQ(OrderLine(2, "QTYSHPTODT"), Decimal());
    EXPECT_EQ(Scalar("SELECT COMPLETE FROM OEORDH").ToInt32(), 1);
}

// What ships comes out of the committed stock first; backordered and committed then add up to
// what remains on the line.
TEST_F(ShipmentTest, PartialShipmentKeepsBackorderedAndCommittedWithinTheRest) {
    // Splits the 10 outstanding into 8 committed and 2 backordered, so that the test can tell
    // which of the two a shipment reduces.
    Exec("UPDATE OEORDD SET QTYBACKORD = 2, QTYCOMMIT = 8 WHERE ORDUNIQ = 1 AND LINENUM = 1");
    desk->StartShipment("ORD1");
    desk->SetQuantity(1, "4");
    desk->InsertShipment();
    // Shipping 4 takes all of it from the committed 8, leaving 4 + 2 = 6, the rest of the line.
    EXPECT_EQ(OrderLine(1, "QTYCOMMIT"), Dec("4"));
    EXPECT_EQ(OrderLine(1, "QTYBACKORD"), Dec("2"));

    desk->StartShipment("ORD1");
    desk->SetQuantity(1, "5");
    desk->InsertShipment();
    // Shipping 5 uses up the 4 still committed and takes the remaining 1 from the backordered 2,
    // so 0 + 1 = 1 stays open. The committed quantity stops at zero and does not go negative.
    EXPECT_EQ(OrderLine(1, "QTYCOMMIT"), Decimal());
    EXPECT_EQ(OrderLine(1, "QTYBACKORD"), Dec("1"));
}

// A shipment line's backordered quantity is what stays outstanding after this shipment.
TEST_F(ShipmentTest, ShipmentLineBackorderIsTheOutstandingRest) {
    Exec("UPDATE OEORDD SET QTYBACKORD = 2, QTYCOMMIT = 8 WHERE ORDUNIQ = 1 AND LINENUM = 1");
    desk->StartShipment("ORD1");
    desk->shipmentLines->RecordClear();
    desk->shipmentLines->Browse("ORDLINENUM = 1", true);
    ASSERT_TRUE(desk->shipmentLines->Fetch());
    // With nothing entered to ship, the whole 10 counts as backordered on the shipment line, not
    // the 2 stored on the order line. Putting 3 into field 23 recalculates it at once to 10 - 3 =
    // 7, before any insert.
    EXPECT_EQ(Desk::Get(*desk->shipmentLines, 24).ToDecimal(), Dec("10"));
    EXPECT_EQ(Desk::Get(*desk->shipmentLines, 25).ToDecimal(), Dec("8"));
    Desk::Put(*desk->shipmentLines, 23, "3");
    EXPECT_EQ(Desk::Get(*desk->shipmentLines, 24).ToDecimal(), Dec("7"));
}

TEST_F(ShipmentTest, QuantityAboveTheOutstandingQuantityIsRefusedOnPut) {
    desk->StartShipment("ORD1");
    desk->shipmentLines->RecordClear();
    desk->shipmentLines->Browse("ORDLINENUM = 2", true);
    ASSERT_TRUE(desk->shipmentLines->Fetch());
    EXPECT_THROW(Desk::Put(*desk->shipmentLines, 23, "5"), PlatformError);
    EXPECT_TRUE(desk->ErrorsMention("outstanding quantity"));
    EXPECT_EQ(Desk::Get(*desk->shipmentLines, 23).ToDecimal(), Decimal());
}

// ORD2 has no charge, so a shipment without quantities is empty and its insert is refused. OEOPT
// also stays empty: a refused insert neither creates the options record nor uses up a number.
TEST_F(ShipmentTest, NothingToShipIsRefusedAndWritesNothing) {
    AddOrder(2, "ORD2", {});
    AddLine(2, 1, 1, "A", "3", "1");
    desk->StartShipment("ORD2");
    EXPECT_EQ(Desk::Get(*desk->shipment, 137).ToDecimal(), Decimal());
    EXPECT_THROW(desk->InsertShipment(), PlatformError);
    EXPECT_TRUE(desk->ErrorsMention("nothing to ship"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OESHIH").ToInt32(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OEOPT").ToInt32(), 0);
}

// A total quantity of zero is no ground for refusal when a charge ships: the shipment is worth
// 12.5 and completes the order. This is the counterpart of the refused empty shipment.
TEST_F(ShipmentTest, OrderOfChargesOnlyShipsItsCharges) {
    AddOrder(2, "ORD2", {});
    AddLine(2, 1, 2, "", "0", "0", "12.5");
    desk->StartShipment("ORD2");
    desk->ShipAll();
    EXPECT_EQ(Desk::Get(*desk->shipment, 137).ToDecimal(), Decimal());
    EXPECT_EQ(Desk::Get(*desk->shipment, 138).ToInt32(), 1);
    desk->InsertShipment();
    EXPECT_EQ(Scalar("SELECT SHITOTAL FROM OESHIH").ToDecimal(), Dec("12.5"));
    EXPECT_EQ(Scalar("SELECT COMPLETE FROM OEORDH WHERE ORDUNIQ = 2").ToInt32(), 2);
}

// One order that must not be shipped: `order` holds the column values handed to AddOrder for it,
// and `message` is a part of the expected error text.
struct RefusedOrder {
    const char* name;
    Values order;
    const char* message;
};

class RefusedOrderTest : public OrderEntryTest,
                         public ::testing::WithParamInterface<RefusedOrder> {};

TEST_P(RefusedOrderTest, OrderThatCannotShipIsRefusedOnPut) {
    AddOrder(2, "ORD2", GetParam().order);
    AddLine(2, 1, 1, "A", "3", "1");
    desk->shipment->RecordGenerate(false);
    EXPECT_THROW(Desk::Put(*desk->shipment, 3, "ORD2"), PlatformError);
    EXPECT_TRUE(desk->ErrorsMention(GetParam().message));
    // A refused order number does not stay in the field, so the shipment is not left pointing at
    // an order it cannot ship.
    EXPECT_EQ(Desk::Get(*desk->shipment, 3).ToText(), "");
}

// "Missing" stores the added order under the number OTHER, so looking up ORD2 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOrderTest,
    ::testing::Values(RefusedOrder{"OnHold", {{"ONHOLD", 1}}, "on hold"},
                      RefusedOrder{"Quote", {{"TYPE", 4}}, "not an active order"},
                      RefusedOrder{"Complete", {{"COMPLETE", 2}}, "complete"},
                      RefusedOrder{"Missing", {{"ORDNUMBER", "OTHER"}}, "does not exist"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShipmentTest, ShipmentDateBeforeTheOrderDateIsRefusedWhileTheCheckIsOn) {
    desk->StartShipment("ORD1");
    desk->ShipAll();
    Desk::Put(*desk->shipment, 46, Variant::FromDate(20261101));
    EXPECT_THROW(desk->shipment->Insert(), PlatformError);
    EXPECT_TRUE(desk->ErrorsMention("earlier than the order date"));
    // Field 457 switches the date check. The same shipment is inserted again without being filled
    // anew, so the refusal must have left its entries in place, and the count of 1 shows that the
    // first attempt stored nothing.
    Desk::Put(*desk->shipment, 457, false);
    desk->shipment->Insert();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OESHIH").ToInt32(), 1);
}

// `setup` is SQL run before the shipment starts, with an empty string meaning none; `expected`
// must end in six digits, because the test computes the next counter from them.
struct NumberCase {
    const char* name;
    const char* setup;
    const char* expected;
};

class ShipmentNumberTest : public OrderEntryTest,
                           public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ShipmentNumberTest, NumberComesFromTheOptionsRecord) {
    if (*GetParam().setup != '\0') Exec(GetParam().setup);
    desk->StartShipment("ORD1");
    desk->ShipAll();
    EXPECT_EQ(desk->InsertShipment(), GetParam().expected);
    // The stored counter must be one past the number given out: "S-000041" yields 41, so SHINEXT
    // is 42. When SH000001 is in use and SH000002 is given, it is 3, so the skipped number is
    // passed over for good.
    EXPECT_EQ(
        Scalar("SELECT SHINEXT FROM OEOPT").ToInt32(),
        std::stoi(
            std::string(GetParam().expected).substr(std::string(GetParam().expected).size() - 6)) +
            1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShipmentNumberTest,
    ::testing::Values(
        NumberCase{"NoOptionsRecord", "", "SH000001"},
        NumberCase{"PrefixAndCounter",
                   "INSERT INTO OEOPT (OPTIONID, SHIPREFIX, SHINEXT) VALUES ('', 'S-', 41)",
                   "S-000041"},
        NumberCase{"NumberInUseIsSkipped",
                   "INSERT INTO OESHIH (SHIUNIQ, SHINUMBER) VALUES (7, 'SH000001')", "SH000002"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace businesstest
