// The reorder grid edited as a user edits it, through qzdesk on a copy of the demo: cell
// changes checked and refused, vendors changed, rows inserted, deleted and ticked from the
// keyboard, drill-downs, and Create writing the edited rows.

#include <ostream>
#include <string>
#include <vector>

#include "testsupport/ScreenDeskRun.h"

namespace reordergrid {
namespace {

constexpr const char* kScreen = "QZ6102";

// Other item-vendor records of two demo items: a second vendor of the item bought by the case
// (RM-10001, twelve pairs a case), and vendors that may not be ordered from.
constexpr const char* kItemVendors =
    "INSERT INTO ICITMV (ITEMNO,VENDTYPE,VENDNUM,VENDITEM,CURRENCY,COST,CONVERSION,BUYUNIT,"
    "MINQTY) VALUES ('RM-10001',2,'V2000','H-RM-10001','USD',172.58,1,'Pair',0),"
    "('FG-10007',3,'V4000','F-FG-10007','USD',90,1,'Case',0),"
    "('FG-10007',4,'V3000','D-FG-10007','USD',91,1,'Case',0);";

class StockReorderGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
        ASSERT_EQ(desk.Sql(kItemVendors), "");
    }
    // The run's last dump of a grid row.
    std::string Row(int row) const { return desk.Dumped("agItems", "Row" + std::to_string(row)); }
    testsupport::ScreenDeskRun desk{kScreen};
};

struct EditCase {
    const char* name;
    std::string edits;  // after Load
    int row;            // the row looked at
    std::string cells;  // part of the row's cells after the edits
    std::vector<std::string> printed;
};

// Columns: 5 item, 7 location, 8 vendor, 9 vendor item, 20 quantity ordered.
const EditCase kEdits[] = {
    // Extended cost: the quantity times the cost, in the currency's two decimals.
    {"QuantityOrdered",
     "grid-set agItems 20 0 25\n",
     0,
     "|FG-10007|Cordless Bracket|WH2|V1000|N-FG-10007|5|0|14|5|0|40|100|12|Case|108|25|Case|"
     "95.190000|2,379.75|USD|",
     {}},
    // Twelve pairs a case to pairs: 9 cases become 108 pairs, at the new vendor's cost.
    {"VendorWithAnotherUnit",
     "grid-set agItems 8 6 V2000\n",
     6,
     "|RM-10001|Steel Bracket|WH1|V2000|H-RM-10001|0|0|0|0|0|40|100|12|Pair|108|108|Pair|"
     "172.580000|18,638.64|USD|1.000000|",
     {}},
    // The vendor's record of the row's own item, not the first one of any item.
    {"VendorOfTheRowsItem",
     "grid-set agItems 8 1 V2000\n",
     1,
     "|FG-10011|Compact Shelf|WH1|V2000|H-FG-10011|10|10|10|10|10|40|100|12|Case|96|96|Case|"
     "264.980000|25,438.08|",
     {}},
    {"InactiveVendorRefused",
     "grid-set agItems 8 0 V4000\ngrid-cancel agItems\n",
     0,
     "|FG-10007|Cordless Bracket|WH2|V1000|N-FG-10007|",
     {"Vendor Number V4000 is inactive."}},
    {"VendorOnHoldRefused",
     "grid-set agItems 8 0 V3000\ngrid-cancel agItems\n",
     0,
     "|WH2|V1000|N-FG-10007|",
     {"Vendor Number V3000 is on hold."}},
    {"NotAVendorOfTheItem",
     "grid-set agItems 8 1 V4000\ngrid-cancel agItems\n",
     1,
     "|FG-10011|Compact Shelf|WH1|V1000|",
     {"Vendor Number V4000 is not a vendor of item FG-10011."}},
    // Another item's vendor item number, even of the item read last, is refused.
    {"VendorItemOfTheRowsItem",
     "grid-set agItems 8 0 V2000\ngrid-set agItems 9 1 N-FG-10007\ngrid-cancel agItems\n",
     1,
     "|FG-10011|Compact Shelf|WH1|V1000|N-FG-10011|",
     {"Vendor Item Number: vendor V1000 has no such number for item FG-10011."}},
    {"VendorItemCleared", "grid-set agItems 9 0 \"\"\n", 0, "|WH2|V1000||5|", {}},
    // A new item keeps the row's tick and count, and is calculated at the row's location.
    {"ItemChangeKeepsTheTick",
     "grid-click agItems 2 2\ngrid-set agItems 5 2 FG-10007\ndump lblRecordsSelected\n",
     2,
     "|3|No|||FG-10007|Cordless Bracket|WH2|V1000|N-FG-10007|5|0|14|5|0|40|100|12|Case|108|108|",
     {R"j("Caption":"8 I/C Items selected")j"}},
    {"UnknownItemRefused",
     "grid-set agItems 5 0 XX-1\ngrid-cancel agItems\n",
     0,
     "|FG-10007|Cordless Bracket|",
     {"Item Number XX-1 does not exist."}},
    {"UnknownLocationRefused",
     "grid-set agItems 7 0 WH9\ngrid-cancel agItems\n",
     0,
     "|FG-10007|Cordless Bracket|WH2|",
     {"Location WH9 does not exist."}},
};

void PrintTo(const EditCase& edit, std::ostream* out) { *out << edit.name; }

class StockReorderEditTest : public StockReorderGridTest,
                             public ::testing::WithParamInterface<EditCase> {};

TEST_P(StockReorderEditTest, TheRowShowsWhatTheChangeLeft) {
    const EditCase& edit = GetParam();
    EXPECT_EQ(desk.Run("click cmdLoad\n" + edit.edits + "dump agItems\n"), 0) << desk.Out();
    EXPECT_NE(Row(edit.row).find(edit.cells), std::string::npos) << Row(edit.row);
    for (const std::string& text : edit.printed) EXPECT_TRUE(desk.Printed(text)) << desk.Out();
    EXPECT_FALSE(desk.Printed("Editor")) << "an editor was left open\n" << desk.Out();
}

std::string EditCaseName(const ::testing::TestParamInfo<EditCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cells, StockReorderEditTest, ::testing::ValuesIn(kEdits), EditCaseName);

// The vendor cell's finder lists the item vendors of the row's item; the choice is committed.
// The notes program (the company runs the notes application) follows the item of the row the
// user moves to, once per item, and the item after Load.
TEST_F(StockReorderGridTest, NotesFollowTheActiveRowsItem) {
    desk.Demo().RunNotesApplication();
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "grid-click agItems 5 6\n"
                       "grid-click agItems 7 6\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    const std::vector<std::string> notes = desk.Lines(R"j("event":"ShellOpen")j");
    ASSERT_EQ(notes.size(), 2u) << desk.Out();
    EXPECT_NE(notes[0].find(R"j(MemoDesk.exe","arguments":["(object handle)","3","FG-10007",)j"),
              std::string::npos)
        << notes[0];
    EXPECT_NE(notes[1].find(R"j("3","RM-10001",)j"), std::string::npos) << notes[1];
}

TEST_F(StockReorderGridTest, TheVendorFinderListsTheRowsItemVendors) {
    EXPECT_EQ(desk.Run("click cmdLoad\n"
                       "grid-edit agItems 8 0\n"
                       "pick V2000\n"
                       "grid-finder agItems\n"
                       "dump agItems\n"
                       "grid-commit agItems\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(
        desk.Printed(R"j("event":"FinderShown","view":"IC0340","rows":4,"chosen":["V2000"])j"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Editor":"8,0","EditorText":"V2000","EditorFinder":"True")j"))
        << desk.Out();
    EXPECT_NE(Row(0).find("|V2000|H-FG-10007|"), std::string::npos) << Row(0);
}

// Insert adds a ticked row that must get item, location and vendor before it is left; Delete
// asks for a row with an item; Space, Y and N tick without modifiers only.
TEST_F(StockReorderGridTest, RowsInsertedDeletedAndTickedFromTheKeyboard) {
    EXPECT_EQ(desk.Run("click cmdLoad\n"
                       "grid-key agItems 2 1 32\n"
                       "grid-key agItems 2 1 89\n"
                       "grid-key agItems 2 2 78\n"
                       "grid-key agItems 2 3 78 shift\n"
                       "grid-key agItems 5 4 46\n"
                       "answer yes\n"
                       "grid-key agItems 5 4 46\n"
                       "grid-key agItems 5 4 45\n"
                       "grid-set agItems 7 8 WH1\n"
                       "grid-set agItems 5 8 FG-10007\n"
                       "grid-click agItems 5 0\n"
                       "grid-set agItems 7 8 WH1\n"
                       "grid-click agItems 5 0\n"
                       "grid-key agItems 5 0 45\n"
                       "grid-click agItems 5 1\n"
                       "dump agItems\n"
                       "dump lblRecordsSelected\n"),
              3)
        << desk.Out();
    // No location in a row without an item; leaving the new row without its location.
    EXPECT_TRUE(desk.Printed("does not let cell 7,8 be edited here")) << desk.Out();
    EXPECT_TRUE(desk.Printed("Location is missing.")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j({"type":"event","event":"RowKept","control":"agItems","row":8})j"))
        << desk.Out();
    EXPECT_EQ(desk.Lines("Delete row 5?").size(), 2u) << desk.Out();
    // The second inserted row was left blank and went; the rows are numbered from 1 again.
    EXPECT_EQ(desk.Dumped("agItems", "Rows"), "9") << desk.Out();
    EXPECT_NE(Row(1).find("|2|Yes|||FG-10011|"), std::string::npos) << Row(1);
    EXPECT_NE(Row(2).find("|3|No|||FG-10011|"), std::string::npos) << Row(2);
    EXPECT_NE(Row(3).find("|4|Yes|||FG-10015|"), std::string::npos) << Row(3);
    EXPECT_NE(Row(4).find("|5|Yes|||FG-10021|"), std::string::npos) << Row(4);
    EXPECT_NE(Row(8).find("|9|Yes|||FG-10007|Cordless Bracket|WH1|V1000|N-FG-10007|"),
              std::string::npos)
        << Row(8);
    EXPECT_EQ(desk.Dumped("lblRecordsSelected", "Caption"), "8 I/C Items selected") << desk.Out();
}

// Entering an empty grid gives one blank ticked row; leaving it blank takes the row away.
TEST_F(StockReorderGridTest, AnEmptyGridGetsABlankRowWhileItHasTheFocus) {
    EXPECT_EQ(desk.Run("focus agItems\n"
                       "dump agItems\n"
                       "dump lblRecordsSelected\n"
                       "focus afecRunDate\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    const auto rows = desk.Lines(R"j("control":"agItems")j");
    ASSERT_EQ(rows.size(), 2u) << desk.Out();
    EXPECT_NE(rows[0].find(R"j("Rows":"1")j"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find(R"j("Row0":"|1|Yes|||)j"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find(R"j("Rows":"0")j"), std::string::npos) << rows[1];
    EXPECT_TRUE(desk.Printed("1 I/C Items selected")) << desk.Out();
}

// Leaving the grid while the new row lacks its location shows why, and the focus comes back to
// the grid: the click that wanted it does nothing, the row stays pending until it is whole.
TEST_F(StockReorderGridTest, AnInvalidNewRowKeepsTheFocusInTheGrid) {
    EXPECT_EQ(desk.Run("focus agItems\n"
                       "grid-set agItems 5 0 FG-10007\n"
                       "focus afecRunDate\n"
                       "click cmdLoad\n"
                       "dump\n"
                       "dump agItems\n"
                       "grid-set agItems 7 0 WH2\n"
                       "focus afecRunDate\n"
                       "dump\n"),
              0)
        << desk.Out();
    const auto kept = desk.Lines(R"j("event":"FocusKept","control":"agItems")j");
    ASSERT_EQ(kept.size(), 2u) << desk.Out();
    EXPECT_NE(kept[0].find(R"j("wanted":"afecRunDate")j"), std::string::npos) << kept[0];
    EXPECT_NE(kept[1].find(R"j("wanted":"cmdLoad")j"), std::string::npos) << kept[1];
    EXPECT_EQ(desk.Lines("Location is missing.").size(), 2u) << desk.Out();
    const auto focus = desk.Lines(R"j({"type":"dump","form")j");
    ASSERT_EQ(focus.size(), 2u) << desk.Out();
    EXPECT_NE(focus[0].find(R"j("focus":"agItems")j"), std::string::npos) << focus[0];
    EXPECT_NE(focus[1].find(R"j("focus":"afecRunDate")j"), std::string::npos) << focus[1];
    EXPECT_EQ(desk.Dumped("agItems", "Rows"), "1") << desk.Out();
    EXPECT_NE(Row(0).find("|1|Yes|||FG-10007|Cordless Bracket||"), std::string::npos) << Row(0);
    EXPECT_EQ(desk.Dumped("agItems", "ActiveColumn"), "7") << desk.Out();
    EXPECT_FALSE(desk.Printed("Save it first?")) << desk.Out();
}

// An item whose shown number differs from its stored one: typed as shown it is found, and its
// drill-down passes the stored number.
TEST_F(StockReorderGridTest, AnItemTypedAsShownIsFoundAndDrilledByItsStoredNumber) {
    ASSERT_EQ(desk.Sql("UPDATE ICITEM SET FMTITEMNO = 'FG.10007' WHERE ITEMNO = 'FG-10007';"), "");
    EXPECT_EQ(desk.Run("click cmdLoad\n"
                       "grid-set agItems 5 2 FG.10007\n"
                       "grid-button agItems 5 2\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_NE(Row(2).find("|3|Yes|||FG.10007|Cordless Bracket|WH2|V1000|N-FG-10007|"),
              std::string::npos)
        << Row(2);
    EXPECT_TRUE(desk.Printed(R"j("parameters":"ITEMNO=FG-10007\n")j")) << desk.Out();
}

// Create writes the rows as edited; a processed row is frozen and its numbers drill down.
TEST_F(StockReorderGridTest, CreateWritesTheEditedRows) {
    EXPECT_EQ(desk.Run("click cmdLoad\n"
                       "grid-set agItems 20 0 25\n"
                       "grid-set agItems 8 6 V2000\n"
                       "grid-set agItems 20 7 3\n"
                       "answer no\n"
                       "click cmdProcess\n"
                       "grid-set agItems 20 0 5\n"
                       "grid-key agItems 2 0 89\n"
                       "grid-button agItems 3 0\n"
                       "grid-button agItems 5 0\n"
                       "dump agItems\n"),
              3)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("One requisition was created.")) << desk.Out();
    EXPECT_TRUE(desk.Printed("does not let cell 20,0 be edited here")) << desk.Out();
    EXPECT_NE(Row(0).find("|1|No|RQ000001||FG-10007|"), std::string::npos) << Row(0);
    EXPECT_TRUE(desk.Printed(R"j("event":"LaunchScreen")j")) << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT l.ITEMNO, l.VDCODE, l.OQORDERED FROM PORQNL l WHERE l.ITEMNO IN "
                       "('FG-10007', 'RM-10001') ORDER BY l.ITEMNO, l.OQORDERED"),
              "FG-10007|V1000|25\nRM-10001|V1000|3\nRM-10001|V2000|108\n");
}

}  // namespace
}  // namespace reordergrid
