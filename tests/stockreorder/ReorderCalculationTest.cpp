/*
 * Tests the reorder list from its arithmetic up to a full load. The first tests call the quantity
 * functions directly; the others store items, stock and levels in a test database, run the
 * calculation and mostly compare the collected rows as text such as "A@WH1=72", which gives item,
 * location and quantity to order. The ending and the messages tell apart a completed, cancelled,
 * failed or overfull load. Rows start afresh with each Load, so one test can load twice with
 * different options.
 */
#include "ReorderFixture.h"

namespace reordertest {
namespace {

// The quantity rules on their own: the reorder point, the need, the vendor minimum and the
// rounding up to whole multiples of the reorder quantity in vendor units.
TEST(ReorderQuantityTest, FollowsTheReorderLevels) {
    struct Case {
        const char* name;
        const char* minimum;
        const char* maximum;
        const char* multiple;
        const char* available;
        const char* conversion;
        const char* vendorMinimum;
        bool icVersion62A;
        bool below;
        const char* quantity;
    };
    // With 37 available and a maximum of 100 the need is 63, and a multiple of 12 makes that 6
    // times 12, or 72. With 6 stock units to a vendor unit, 63 becomes 11 units and 12 becomes 2,
    // so 11 rounds up to 12. A vendor minimum above the result is taken as it is: 80 is not raised
    // to 84, and in units of 6 it becomes 14.
    const Case cases[] = {
        {"minimum 0, nothing available", "0", "100", "0", "0", "1", "0", true, true, "0"},
        {"minimum 0, half available", "0", "100", "0", "0.5", "1", "0", true, false, "0"},
        {"at the minimum", "10", "100", "12", "10", "1", "0", true, false, "0"},
        {"just under the minimum", "10", "100", "12", "9.999", "1", "0", true, true, "96"},
        {"multiple of 12", "40", "100", "12", "37", "1", "0", true, true, "72"},
        {"multiple in vendor units", "40", "100", "12", "37", "6", "0", true, true, "12"},
        {"no multiple", "40", "100", "0", "37", "1", "0", true, true, "0"},
        {"vendor minimum above the need", "40", "100", "12", "37", "1", "80", true, true, "80"},
        {"vendor minimum below the need", "40", "100", "12", "37", "1", "50", true, true, "72"},
        {"vendor minimum in vendor units", "40", "100", "12", "37", "6", "80", true, true, "14"},
        {"vendor minimum before 62A", "40", "100", "12", "37", "1", "80", false, true, "72"},
        {"multiple under half a vendor unit", "40", "100", "0.3", "37", "1", "0", true, true, "63"},
        {"conversion 1.5 counts as 2", "40", "100", "12", "37", "1.5", "0", true, true, "36"},
        {"maximum under the available", "40", "30", "12", "37", "1", "0", true, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = CalculateReorderQuantity(
            {Dec(c.minimum), Dec(c.maximum), Dec(c.multiple), Dec(c.available), Dec(c.conversion),
             Dec(c.vendorMinimum), c.icVersion62A});
        ASSERT_TRUE(result.has_value());
        // Below means strictly under the minimum, so 10 against 10 is not below, except that a
        // minimum of 0 counts as reached when nothing is available.
        EXPECT_EQ(result->below, c.below);
        // A multiple of 0 orders nothing, whereas 0.3, which only rounds to 0 vendor units, leaves
        // the need of 63 as it is. A maximum under the available quantity gives 0 and not -7.
        EXPECT_EQ(result->quantity, Dec(c.quantity));
    }
}

TEST(ReorderQuantityTest, AConversionThatRoundsToZeroGivesNoQuantity) {
    for (const char* conversion : {"0", "0.5", "0.25"}) {
        SCOPED_TRACE(conversion);
        EXPECT_FALSE(CalculateReorderQuantity(
                         {Dec("40"), Dec("100"), Dec("0"), Dec("50"), Dec(conversion), Dec("0")})
                         .has_value());
    }
    EXPECT_TRUE(
        CalculateReorderQuantity({Dec("40"), Dec("100"), Dec("0"), Dec("50"), Dec("0.6"), Dec("0")})
            .has_value());
}

TEST(ReorderQuantityTest, DivideRoundUpRoundsBothToWholeNumbersHalvesToEven) {
    struct Case {
        const char* a;
        const char* b;
        std::int64_t quotient;
    };
    // Both operands are rounded first, then a remainder raises the quotient: 7 by 2.5 is 7 by 2,
    // so 4, and 63 by 6 is 11. 2.5 by 1 gives 2 and 3.5 by 1 gives 4, both from rounding to even.
    const Case cases[] = {{"63", "6", 11}, {"12", "6", 2}, {"2.5", "1", 2}, {"3.5", "1", 4},
                          {"7", "2.5", 4}, {"0", "6", 0},  {"-7", "2", -2}, {"100", "1", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b);
        EXPECT_EQ(DivideRoundUp(Dec(c.a), Dec(c.b)), c.quotient);
    }
    EXPECT_FALSE(DivideRoundUp(Dec("5"), Dec("0.5")).has_value());
}

TEST(ReorderQuantityTest, SeasonsCompareTheRunDateInYear1900) {
    EXPECT_EQ(RunDateFilterValue(20260314), 19000314);
    EXPECT_EQ(RunDateFilterValue(19991231), 19001231);
}

// Item A below its level at WH1 (37 of 40..100, multiple 12), above it at WH2.
class ReorderLoadTest : public ReorderTest {
  protected:
    void SetUp() override {
        ReorderTest::SetUp();
        AddItem("A");
        Stock("A", "WH1", "37");
        Stock("A", "WH2", "80");
        Levels("A", "WH1", "40", "100", "12");
        Levels("A", "WH2", "40", "100", "12");
    }
};

TEST_F(ReorderLoadTest, ListsEachItemVendorAndLocationBelowItsReorderPoint) {
    const ReorderLoadResult result = Load(Options());
    EXPECT_EQ(result.ending, ReorderEnding::Completed);
    EXPECT_EQ(result.rows, 1);
    ASSERT_EQ(rows.size(), 1u);
    const ReorderRow& row = rows[0];
    EXPECT_EQ(RowsText(), "A@WH1=72");
    EXPECT_EQ(row.vendor, "V1");
    EXPECT_EQ(row.vendorItem, "N-A");
    EXPECT_EQ(row.vendorUnit, "EA");
    EXPECT_EQ(row.available, Dec("37"));
    EXPECT_EQ(row.minimum, Dec("40"));
    EXPECT_EQ(row.maximum, Dec("100"));
    EXPECT_EQ(row.reorderQuantity, Dec("12"));
    EXPECT_EQ(row.qtyToOrder, Dec("72"));
    EXPECT_EQ(row.extended, Dec("144"));
    EXPECT_TRUE(row.included);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReorderLoadTest, IncludeItemsListsRowsWithoutAQuantity) {
    ReorderOptions options = Options();
    options.includeItems = true;
    Load(options);
    EXPECT_EQ(RowsText(), "A@WH1=72,A@WH2=0");
}

TEST_F(ReorderLoadTest, AvailableIsOnHandPlusOnOrderLessCommittedOrSalesOrders) {
    // WH1 has 37 on hand: 37 + 5 - 10 committed is 32, and with the option off 37 + 5 - 4 on sales
    // orders is 38.
    db_.Exec(
        "UPDATE ICILOC SET QTYONORDER = 5, QTYSALORDR = 4, QTYCOMMIT = 10 WHERE LOCATION = 'WH1'");
    Load(Options());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].available, Dec("32"));
    ReorderOptions options = Options();
    options.useCommittedQuantity = false;
    Load(options);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].available, Dec("38"));
}

TEST_F(ReorderLoadTest, AnItemWideReorderRecordComesBeforeThePerLocationOne) {
    // An empty location stores levels for the whole item. They win over the records of WH1 and
    // WH2: both stocks, 37 and 80, are under 90, yet the quantity is 0 because this record has no
    // multiple. WH1's own record would have given 72.
    Levels("A", "", "90", "200", "0");
    ReorderOptions options = Options();
    options.includeItems = true;
    Load(options);
    EXPECT_EQ(RowsText(), "A@WH1=0,A@WH2=0");
    EXPECT_EQ(rows[1].minimum, Dec("90"));
}

TEST_F(ReorderLoadTest, OnlyTheSeasonHoldingTheRunDateCounts) {
    // WH1's levels from SetUp go first, so that just the two seasons below remain. Apart from
    // their dates these differ in the multiple alone: March falls in season 1 and orders 0, which
    // leaves no row, while September falls in season 2 and rounds 63 up to 70.
    db_.Exec("DELETE FROM ICREORD WHERE LOCATION = 'WH1'");
    Insert("IC0600", {{"ITEMNO", "A"},
                      {"LOCATION", "WH1"},
                      {"REORDFOR", 1},
                      {"SEASON", 1},
                      {"STARTDATE", Variant::FromDate(19000101)},
                      {"ENDDATE", Variant::FromDate(19000630)},
                      {"MINQTY", Dec("40")},
                      {"MAXQTY", Dec("100")},
                      {"REORDQTY", Dec("0")}});
    Insert("IC0600", {{"ITEMNO", "A"},
                      {"LOCATION", "WH1"},
                      {"REORDFOR", 1},
                      {"SEASON", 2},
                      {"STARTDATE", Variant::FromDate(19000701)},
                      {"ENDDATE", Variant::FromDate(19001231)},
                      {"MINQTY", Dec("40")},
                      {"MAXQTY", Dec("100")},
                      {"REORDQTY", Dec("10")}});
    Load(Options(20260314));
    EXPECT_EQ(RowsText(), "");
    Load(Options(20260930));
    EXPECT_EQ(RowsText(), "A@WH1=70");
}

TEST_F(ReorderLoadTest, NoSeasonNoRowWhateverIncludeItemsSays) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // A season must satisfy start <= date <= end in year 1900. No date lies from 1 November to 28
    // February of the same year, and seasons in 2026 lie beyond the run date's 1900 form.
    const Case cases[] = {
        {"season across the year end",
         "UPDATE ICREORD SET STARTDATE = 19001101, ENDDATE = 19000228"},
        {"season stored with another year",
         "UPDATE ICREORD SET STARTDATE = 20260101, ENDDATE = 20261231"},
        {"no reorder record", "DELETE FROM ICREOR"},
    };
    ReorderOptions options = Options();
    options.includeItems = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change is rolled back so that the next case starts from SetUp's levels; the rows are
        // in memory by then and can be compared afterwards.
        db_.Exec("BEGIN");
        db_.Exec(c.sql);
        Load(options);
        db_.Exec("ROLLBACK");
        EXPECT_EQ(RowsText(), "");
    }
}

TEST_F(ReorderLoadTest, TheVendorTypeOptionChoosesTheItemVendor) {
    AddItemVendor("A", 2, "V2");
    Load(Options());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].vendor, "V1");
    ReorderOptions options = Options();
    options.vendorType = 2;
    Load(options);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].vendor, "V2");
    EXPECT_EQ(rows[0].vendorType, 2);
}

TEST_F(ReorderLoadTest, ItemVendorsOfAnotherTypeThanTheItemsGiveNoRowsWithTheItemsOwnType) {
    db_.Exec("UPDATE ICITMV SET VENDTYPE = 3");
    Load(Options());
    EXPECT_EQ(RowsText(), "");
}

TEST_F(ReorderLoadTest, AllLocationsTakesLocationsWithoutAnItemRecordAndSkipsUnusedOnes) {
    Insert("IC0370", {{"LOCATION", "WH3"}, {"DATELASTMN", Variant::FromDate(20260115)}});
    Insert("IC0370", {{"LOCATION", "WH4"}, {"INACTIVE", 1}});
    Insert("IC0370", {{"LOCATION", "WH5"}, {"NOREORDER", 1}});
    // These item-wide levels are what give WH3 a row, as it has no levels or stock of its own:
    // available 0, need 100, nine multiples of 12, so 108. WH2 drops out through its inactive item
    // record, WH4 through its own inactive mark and WH5 through its no-reorder mark.
    Levels("A", "", "40", "100", "12");
    db_.Exec("UPDATE ICILOC SET ACTIVE = 0 WHERE LOCATION = 'WH2'");
    ReorderOptions options = Options();
    options.allLocations = true;
    Load(options);
    EXPECT_EQ(RowsText(), "A@WH1=72,A@WH3=108");
}

TEST_F(ReorderLoadTest, TheSelectionNarrowsItemVendorsAndLocations) {
    AddItem("B", "V2");
    Stock("B", "WH1", "0");
    Stock("B", "WH2", "0");
    Levels("B", "", "40", "100", "0");
    Load(Options());
    EXPECT_EQ(RowsText(), "A@WH1=72");  // B has no multiple: quantity 0
    ReorderOptions options = Options();
    options.includeItems = true;
    ReorderSelection selection;
    // Equal lower and upper bounds pick one vendor. Together the two clauses leave B at WH2, which
    // has no multiple and shows as 0 through includeItems.
    selection.itemVendorClause = "(VENDNUM>=\"V2 \") AND (VENDNUM<=\"V2 \")";
    selection.locationClause = "(LOCATION=\"WH2 \")";
    Load(options, selection);
    EXPECT_EQ(RowsText(), "B@WH2=0");
    selection = {};
    selection.acceptItem = [] { return false; };
    Load(options, selection);
    EXPECT_EQ(RowsText(), "");
}

TEST_F(ReorderLoadTest, AZeroConversionSkipsTheRowWithAMessageAndTheLoadGoesOn) {
    AddItem("B", "V2", "0.5");
    Stock("B", "WH1", "0");
    Levels("B", "WH1", "40", "100", "12");
    AddItem("C");
    Stock("C", "WH1", "0");
    Levels("C", "WH1", "40", "100", "10");
    const ReorderLoadResult result = Load(Options());
    EXPECT_EQ(result.ending, ReorderEnding::Completed);
    EXPECT_EQ(RowsText(), "A@WH1=72,C@WH1=100");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], ReorderMessage::Of(Severity::Warning, ReorderTextSource::Screen,
                                              reordertext::kZeroConversion, {"B", "V2", "WH1"}));
}

TEST_F(ReorderLoadTest, AFailedReadEndsTheLoadWithAMessageAndKeepsTheRows) {
    AddItem("B");
    Stock("B", "WH1", "0");
    Levels("B", "WH1", "40", "100", "12");
    // Dropping the table from the row callback makes the next read of levels fail in mid-load. The
    // load is still on A then, as the message's values show, and the row already delivered stays.
    onRow = [this] { db_.Exec("DROP TABLE ICREORD"); };
    const ReorderLoadResult result = Load(Options());
    EXPECT_EQ(result.ending, ReorderEnding::Failed);
    EXPECT_EQ(RowsText(), "A@WH1=72");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().textId, reordertext::kLoadFailed);
    EXPECT_EQ(messages.back().values, (std::vector<std::string>{"A", "V1"}));
}

TEST_F(ReorderLoadTest, CancelStopsAtTheNextPoll) {
    AddItem("B");
    Stock("B", "WH1", "0");
    Levels("B", "WH1", "40", "100", "12");
    cancelAfter = 1;
    const ReorderLoadResult result = Load(Options());
    EXPECT_EQ(result.ending, ReorderEnding::Cancelled);
    EXPECT_EQ(RowsText(), "A@WH1=72");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReorderLoadTest, CalculateRowRefreshesAnExistingRow) {
    Load(Options());
    ASSERT_EQ(rows.size(), 1u);
    ReorderRow row = rows[0];
    db_.Exec("UPDATE ICILOC SET QTYONHAND = 50 WHERE LOCATION = 'WH1'");
    ReorderCalculation calculation(CalculationViews(), Options());
    // True means that the row could be calculated, not that it needs an order: 50 is above the
    // minimum of 40. The test stores neither stock nor levels for WH9, so the answer there is
    // false.
    EXPECT_TRUE(calculation.CalculateRow(row));
    EXPECT_EQ(row.available, Dec("50"));
    EXPECT_EQ(row.qtyOrdered, Dec("0"));
    row.location = "WH9";
    EXPECT_FALSE(calculation.CalculateRow(row));
}

// 16,384 items below their level at two locations each: one row more than the list holds.
TEST_F(ReorderTest, TheLoadStopsAfterThe32767thRowWithAMessage) {
    db_.Exec("BEGIN");
    for (int i = 0; i < 16384; ++i) {
        const std::string item = "I" + std::to_string(100000 + i);
        AddItem(item);
        Stock(item, "WH1", "0");
        Stock(item, "WH2", "0");
        Levels(item, "", "40", "100", "10");
    }
    db_.Exec("COMMIT");
    ReorderSelection selection;
    selection.description = "Items";
    const ReorderLoadResult result = Load(Options(), selection);
    EXPECT_EQ(result.ending, ReorderEnding::RowLimit);
    EXPECT_EQ(result.rows, ReorderCalculation::kMaxRows);
    EXPECT_EQ(rows.size(), 32767u);
    // The first 16,383 items fill 32,766 rows, so the last row kept is the last item's WH1 and its
    // WH2 is the one left out. The test uses the base fixture because item A's own row would shift
    // this.
    EXPECT_EQ(rows.back().item, "I116383");
    EXPECT_EQ(rows.back().location, "WH1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], ReorderMessage::Of(Severity::Message, ReorderTextSource::Application,
                                              reordertext::kRowLimit, {"32767", "Items"}));
}

}  // namespace
}  // namespace reordertest
