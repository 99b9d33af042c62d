/*
 * Takes purchase requisitions and purchase orders from a new header to stored rows, and checks the
 * views for stock quantities by location and for reorder seasons. A test starts a document through
 * the fixture's buyer, adds lines and inserts or updates the header, then reads the tables with
 * SQL. Lines added before the header's insert wait in the view and are written along with it; once
 * the header is stored, a bad line is refused as it is added. Numbers are taken at insert, so the
 * number field is blank until then and a failed insert uses none up.
 */
#include <tuple>

#include "PurchaseFixture.h"

namespace businesstest {
namespace {

using RequisitionTest = PurchaseTest;
using PurchaseOrderTest = PurchaseTest;

TEST_F(RequisitionTest, HeaderAndLinesAreWrittenWhenTheHeaderIsInsertedAfterItsFirstLine) {
    buyer->StartRequisition();
    EXPECT_EQ(Desk::Get(*buyer->requisition, 11).ToText(), "");
    buyer->AddRequisitionLine("A", "5");
    EXPECT_EQ(Count("PORQNH"), 0);
    EXPECT_EQ(Count("PORQNL"), 0);

    // One call writes the header and the line that was waiting for it; the counts above show that
    // neither was stored before.
    buyer->requisition->Insert();
    EXPECT_EQ(Desk::Get(*buyer->requisition, 11).ToText(), "RQ000001");
    EXPECT_EQ(Count("PORQNH"), 1);
    EXPECT_EQ(Scalar("SELECT RQNHSEQ || ':' || RQNLREV || ':' || OQORDERED FROM PORQNL").ToText(),
              "1:1:5");

    // The header is stored by now, so further lines go with Update. The document keeps the number
    // it took at insert.
    buyer->AddRequisitionLine("B", "2");
    buyer->requisition->Update();
    EXPECT_EQ(Count("PORQNL WHERE RQNHSEQ = 1"), 2);
    EXPECT_EQ(Desk::Get(*buyer->requisition, 11).ToText(), "RQ000001");
    EXPECT_EQ(Scalar("SELECT RQNNUMBER FROM PORQNH").ToText(), "RQ000001");
}

TEST_F(RequisitionTest, EachDocumentTakesTheNextNumberAtInsert) {
    for (const char* expected : {"RQ000001", "RQ000002"}) {
        buyer->StartRequisition("V1");
        buyer->AddRequisitionLine("A", "1");
        buyer->requisition->Insert();
        EXPECT_EQ(Desk::Get(*buyer->requisition, 11).ToText(), expected);
    }
    // The header sequence rises together with the number, and the second document's line hangs on
    // sequence 2, not on the first header.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(RQNHSEQ) FROM PORQNH").ToText(), "1,2");
    EXPECT_EQ(Count("PORQNL WHERE RQNHSEQ = 2"), 1);
}

TEST_F(RequisitionTest, UpdateOfAHeaderNeverInsertedFailsAndWritesNothing) {
    buyer->StartRequisition();
    buyer->AddRequisitionLine("A", "1");
    // Update does not turn into an insert when the header is new: it throws, and the waiting line
    // stays unwritten too.
    EXPECT_THROW(buyer->requisition->Update(), PlatformError);
    EXPECT_EQ(Count("PORQNH"), 0);
    EXPECT_EQ(Count("PORQNL"), 0);
}

TEST_F(RequisitionTest, AFailedFirstLineLeavesNoHeaderNoLinesAndNoNumberUsed) {
    buyer->StartRequisition();
    buyer->AddRequisitionLine("A", "0");  // kept until the header's insert refuses it
    EXPECT_THROW(buyer->requisition->Insert(), PlatformError);
    EXPECT_EQ(Count("PORQNH"), 0);
    EXPECT_EQ(Count("PORQNL"), 0);

    // The second try shows that the number was given back. Had the failed insert used it up, this
    // document would be RQ000002.
    buyer->StartRequisition();
    buyer->AddRequisitionLine("A", "1");
    buyer->requisition->Insert();
    EXPECT_EQ(Desk::Get(*buyer->requisition, 11).ToText(), "RQ000001");
}

TEST_F(RequisitionTest, AFailedLaterLineLeavesTheDocumentAsItWas) {
    buyer->StartRequisition();
    buyer->AddRequisitionLine("A", "1");
    buyer->requisition->Insert();
    // With the header stored, quantity 0 is refused when the line is added, not at a later insert
    // as in the test before. The document remains usable, and B can still be added.
    EXPECT_THROW(buyer->AddRequisitionLine("A", "0"), PlatformError);
    EXPECT_EQ(Count("PORQNL"), 1);
    buyer->AddRequisitionLine("B", "3");
    buyer->requisition->Update();
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(ITEMNO || OQORDERED) FROM PORQNL").ToText(), "A1,B3");
}

// Puts a line's field refuses; the line keeps its value before the put.
TEST_F(RequisitionTest, LinePutsRefuseWhatTheDocumentCannotCarry) {
    struct Case {
        int field;
        Variant value;
        const char* message;
    };
    // The order matters: the unit's message names item A, so the refused put of NOSUCH before it
    // must have left A on the line. The last message is just a part of the text, since the check
    // looks for it within the entry.
    const std::vector<Case> cases = {
        {14, Variant(std::string("NOSUCH")), "Item NOSUCH does not exist."},
        {15, Variant(std::string("WH9")), "Location WH9 does not exist."},
        {20, Variant(std::string("CASE")), "Unit CASE is not a unit of measure of item A."},
        {8, Variant(std::string("OFF")), "Vendor OFF is inactive."},
        {8, Variant(std::string("NOSUCH")), "Vendor NOSUCH does not exist."},
        {24, Variant(Dec("-1")), "cannot be negative"},
    };
    buyer->StartRequisition();
    View& lines = *buyer->requisitionLines;
    lines.RecordGenerate(false);
    Desk::Put(lines, 14, "A");
    for (const Case& c : cases) {
        const Variant before = Desk::Get(lines, c.field);
        EXPECT_THROW(Desk::Put(lines, c.field, c.value), PlatformError) << c.message;
        // The stack is not cleared between the cases here, so the last entry is the one that
        // belongs to this put.
        EXPECT_TRUE(buyer->errors.Entries().back().text.find(c.message) != std::string::npos)
            << c.message;
        EXPECT_EQ(Desk::Get(lines, c.field).ToText(), before.ToText()) << c.message;
    }
    Desk::Put(lines, 20, "box");
    Desk::Put(lines, 8, "HOLD");  // a requisition may name a vendor on hold
}

TEST_F(PurchaseOrderTest, AnUnknownVendorIsTakenWithoutRefusalAndMarkedAsMissing) {
    buyer->StartOrder("NOSUCH");
    // Field 20 tells whether the vendor was found. The unknown vendor may stand on the header and
    // even take a line, but the insert then refuses the document. Putting V1 afterwards sets the
    // field to true and fills in the name.
    EXPECT_FALSE(Desk::Get(*buyer->order, 20).ToBool());
    buyer->AddOrderLine("A", "1");
    EXPECT_THROW(buyer->order->Insert(), PlatformError);
    EXPECT_EQ(Count("POPORH1"), 0);
    EXPECT_EQ(Count("POPORL"), 0);

    Desk::Put(*buyer->order, 19, "V1");
    EXPECT_TRUE(Desk::Get(*buyer->order, 20).ToBool());
    EXPECT_EQ(Desk::Get(*buyer->order, 21).ToText(), "Vendor One");
}

TEST_F(PurchaseOrderTest, InactiveAndOnHoldVendorsAreRefused) {
    for (const char* vendor : {"OFF", "HOLD"}) {
        buyer->StartOrder("V1");
        // Unlike an unknown vendor, these two are refused by the put itself, and V1 stays with its
        // found mark. A requisition is more lenient: it accepts HOLD.
        EXPECT_THROW(Desk::Put(*buyer->order, 19, vendor), PlatformError) << vendor;
        EXPECT_EQ(Desk::Get(*buyer->order, 19).ToText(), "V1") << vendor;
        EXPECT_TRUE(Desk::Get(*buyer->order, 20).ToBool()) << vendor;
    }
}

TEST_F(PurchaseOrderTest, LinesTakeTheVendorCostAndTheOrderItsNumberAtInsert) {
    buyer->StartOrder("V1");
    EXPECT_EQ(Desk::Get(*buyer->order, 16).ToText(), "");
    buyer->AddOrderLine("A", "4");
    buyer->order->Insert();
    buyer->AddOrderLine("B", "2");
    buyer->order->Update();
    EXPECT_EQ(Desk::Get(*buyer->order, 16).ToText(), "PO000001");
    // A's 4 pieces extend to 10, a cost of 2.5 each that came without being put here. B extends to
    // 0.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(ITEMNO || '=' || EXTENDED) FROM POPORL").ToText(),
              "A=10,B=0");
    EXPECT_EQ(Scalar("SELECT PONUMBER || VDCODE FROM POPORH1").ToText(), "PO000001V1");
}

TEST_F(PurchaseOrderTest, OptionalFieldCommandRunsAndClearsItself) {
    buyer->StartOrder("V1");
    Desk::Put(*buyer->order, 235, 1);
    buyer->order->Process();
    // Process sets the command field from 1 back to 0, so a new run needs a new put.
    EXPECT_EQ(Desk::Get(*buyer->order, 235).ToInt32(), 0);
    EXPECT_EQ(Desk::Get(*buyer->order, 234).ToInt32(), 0);
}

TEST_F(PurchaseTest, LocationQuantitiesAreFilledByProcess) {
    struct Case {
        const char* item;
        const char* location;
        std::vector<const char*> expected;  // fields 3, 4, 5, 6, 7, 8, 9, 10, 12, 13
    };
    // In the first row field 6 is 30 + 7 - 5 = 32 for the location. Fields 7 to 10 repeat this for
    // the item over its locations: 30 + 1.5 = 31.5 in field 7, and 31.5 + 7 - 5 = 33.5 in field
    // 10. Field 13 is likewise the sum of field 12, 4 + 2 = 6. WH3 holds nothing of A and still
    // shows the item's totals, and lower-case keys find the same rows.
    const std::vector<Case> cases = {
        {"A", "WH1", {"30", "7", "5", "32", "31.5", "7", "5", "33.5", "4", "6"}},
        {"a", "wh2", {"1.5", "0", "0", "1.5", "31.5", "7", "5", "33.5", "2", "6"}},
        {"A", "WH3", {"0", "0", "0", "0", "31.5", "7", "5", "33.5", "0", "6"}},
        {"B", "WH1", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    View& quantities = *buyer->quantities;
    for (const Case& c : cases) {
        quantities.RecordClear();
        quantities.GetFields().ByNumber(1).PutWithoutVerification(std::string(c.item));
        quantities.GetFields().ByNumber(2).PutWithoutVerification(std::string(c.location));
        quantities.Process();
        int i = 0;
        // Field 11 is left out, so i counts through the expected values separately. Both lists
        // must keep the same order and length.
        for (int number : {3, 4, 5, 6, 7, 8, 9, 10, 12, 13}) {
            EXPECT_EQ(Desk::Get(quantities, number).ToDecimal(), Dec(c.expected[i++]))
                << c.item << "/" << c.location << " field " << number;
        }
    }
    EXPECT_THROW(quantities.Insert(), PlatformError);
}

TEST_F(PurchaseTest, SeasonDatesAreKeptWithYear1900) {
    struct Case {
        Date put;
        Date stored;  // 0: refused
    };
    // Changing the year can make a date impossible: 20280229 would become 19000229, and 1900 had
    // no 29 February, so it is refused.
    const std::vector<Case> cases = {
        {20260314, 19000314}, {19000101, 19000101}, {20241231, 19001231}, {20280229, 0}};
    View& seasons = *buyer->seasons;
    for (const Case& c : cases) {
        seasons.RecordClear();
        if (c.stored == 0) {
            EXPECT_THROW(Desk::Put(seasons, 3, Variant::FromDate(c.put)), PlatformError) << c.put;
        } else {
            Desk::Put(seasons, 3, Variant::FromDate(c.put));
            EXPECT_EQ(Desk::Get(seasons, 3).ToDate(), c.stored) << c.put;
        }
    }
}

TEST_F(PurchaseTest, TheSeasonOfADateIsFoundByItsMonthAndDay) {
    // The seasons below are put without item or location, so the reorder record they belong to is
    // stored and read first.
    Insert("IC0599", {{"ITEMNO", "A"}, {"LOCATION", ""}, {"REORDFOR", 2}});
    View& reorder = *buyer->reorder;
    reorder.RecordClear();
    reorder.GetFields().ByNumber(1).PutWithoutVerification(std::string("A"));
    reorder.GetFields().ByNumber(3).PutWithoutVerification(2);
    ASSERT_TRUE(reorder.Read());
    View& seasons = *buyer->seasons;
    // The third season runs over the end of the year. Stored with year 1900 it starts on 19001201
    // and ends on 19000201, so no day can be both on or after its start and on or before its end.
    for (auto [start, end, minimum] :
         {std::tuple{20260101, 20260331, "10"}, std::tuple{20260401, 20261231, "40"},
          std::tuple{20261201, 20260201, "99"}}) {
        seasons.GoBottom();
        seasons.RecordGenerate(false);
        Desk::Put(seasons, 3, Variant::FromDate(start));
        Desk::Put(seasons, 8, Variant::FromDate(end));
        Desk::Put(seasons, 4, Dec(minimum));
        seasons.Insert();
    }
    struct Case {
        const char* day;
        const char* minimum;  // "": no season
    };
    // The day looked for must itself be in 1900. 20260314 finds nothing because every stored end
    // date is earlier, and 19001215 finds 40, not the 99 of the season that runs over the year's
    // end.
    for (const Case& c : std::vector<Case>{
             {"19000314", "10"}, {"19000401", "40"}, {"19001215", "40"}, {"20260314", ""}}) {
        seasons.RecordClear();
        seasons.Browse("(STARTDATE<=" + std::string(c.day) + ") AND (ENDDATE>=" + c.day + ") ",
                       true);
        const bool found = seasons.Fetch();
        EXPECT_EQ(found, *c.minimum != '\0') << c.day;
        if (found) {
            EXPECT_EQ(Desk::Get(seasons, 4).ToDecimal(), Dec(c.minimum)) << c.day;
        }
    }
    // All three seasons were stored with both dates in 1900, including the one that the search
    // cannot find.
    EXPECT_EQ(Count("ICREORD WHERE STARTDATE < 19010101 AND ENDDATE < 19010101"), 3);
}

}  // namespace
}  // namespace businesstest
