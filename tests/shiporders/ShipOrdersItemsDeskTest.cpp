// The specific-items list of Ship Orders and its dialog, through qzdesk as a user edits it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "testsupport/ScreenDeskRun.h"

namespace shipitems {
namespace {

using testsupport::ScreenDeskRun;

// Key codes held as text because they are spliced into the grid-key commands of the script.
constexpr const char* kInsert = "45";
constexpr const char* kDelete = "46";

// The tests write a qzdesk script, run it, and then read its printed dumps or the system database.
// One desk serves the whole test, so a second Run works on the same demo copy and finds the
// settings the first one saved.
class ShipOrdersItemsDeskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(ScreenDeskRun::Missing(), "");
        // Takes the first three active items in ITEMNO order, in their formatted form, which is
        // what the tests type and expect back. Fewer than three would leave items[2] out of range,
        // so the count is asserted here.
        std::istringstream found(
            desk.Sql("SELECT FMTITEMNO FROM ICITEM WHERE INACTIVE = 0 ORDER BY ITEMNO LIMIT 3;"));
        for (std::string item; std::getline(found, item);) items.push_back(item);
        ASSERT_EQ(items.size(), 3u);
    }
    // Plays `dialog` in the items list opened by the finder button of Specific items.
    int EditList(const std::string& before, const std::string& dialog,
                 const std::string& after = "") {
        // The form block comes before the finder command that opens the dialog, because the
        // dialog's actions must be known by the time it appears. `before` runs on the main screen
        // ahead of that, and `after` runs once the dialog is done.
        return desk.Run("click optSepecificItems\n" + before + "form frmItems\n" + dialog +
                        "end\n"
                        "finder afecItemZoom\n" +
                        after);
    }
    // Types an item into the empty row `row` (0: the new row the list offers).
    static std::string AddItem(int row, const std::string& item) {
        // A row past the first has to be created by pressing Insert on the row above. For row 1
        // this gives "grid-key agItems 0 0 45" and then "grid-set agItems 0 1 <item>": the column
        // comes first, then the row.
        const std::string insert =
            row == 0 ? ""
                     : "  grid-key agItems 0 " + std::to_string(row - 1) + " " + kInsert + "\n";
        return insert + "  grid-set agItems 0 " + std::to_string(row) + " " + item + "\n";
    }
    // The answer keeps the line end of the SQL output, so a stored 2 compares as "2\n".
    std::string Saved(const std::string& keyword) {
        return desk.SystemSql("SELECT VALUE FROM SYPROP WHERE USERID = 'ADMIN' AND KEYWORD = '" +
                              keyword + "';");
    }
    // The item cells of the list's last dump, "|" before each.
    std::string ListedCells() {
        const std::string rows = desk.Dumped("agItems", "Rows");
        std::string cells;
        // The leading "0" lets stoi read a missing count as zero instead of throwing, while "2"
        // becomes "02" and still reads as 2.
        for (int row = 0; row < std::stoi("0" + rows); ++row) cells += "|" + Cell(row, 0);
        return cells;
    }
    // A cell of the list's last dump ("" when there is none).
    std::string Cell(int row, int column) {
        // Cell 0 is the text before the first "|", so "A|B" gives A for column 0 and B for column
        // 1. A column beyond the end answers an empty string.
        const std::string line = desk.Dumped("agItems", "Row" + std::to_string(row));
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '|');) cells.push_back(cell);
        const auto at = static_cast<std::size_t>(column);
        return at < cells.size() ? cells[at] : std::string();
    }

    ScreenDeskRun desk{"QZ6101"};
    std::vector<std::string> items;
};

TEST_F(ShipOrdersItemsDeskTest, TypedItemsAreListedSavedAndRestoredWithTheirDescriptions) {
    ASSERT_EQ(EditList("",
                       AddItem(0, items[0]) + AddItem(1, items[1]) +
                           "  dump agItems\n"
                           "  click optListedItems\n"
                           "  click cmdClose\n",
                       "click cmdLoad\n"),
              0)
        << desk.Out();
    EXPECT_EQ(ListedCells(), "|" + items[0] + "|" + items[1]) << desk.Out();
    EXPECT_NE(Cell(1, 1), "") << desk.Out();
    // ITEMS holds the number of listed items, and SHIPALLI is 0 because the listed-items option
    // was chosen in the dialog.
    EXPECT_EQ(Saved("ITEMS"), "2\n");
    EXPECT_EQ(Saved("SHIPALLI"), "0\n");

    // The next session shows the list as it was left.
    ASSERT_EQ(desk.Run("form frmItems\n"
                       "  dump agItems\n"
                       "  dump optListedItems\n"
                       "end\n"
                       "finder afecItemZoom\n"),
              0)
        << desk.Out();
    // This run typed nothing, so the rows can only come from what the first run saved.
    EXPECT_EQ(ListedCells(), "|" + items[0] + "|" + items[1]) << desk.Out();
    EXPECT_NE(Cell(0, 1), "") << desk.Out();
    EXPECT_NE(Cell(1, 1), "") << desk.Out();
    EXPECT_EQ(desk.Dumped("optListedItems", "Value"), "True") << desk.Out();
}

// An unknown item is refused with its message and not listed.
TEST_F(ShipOrdersItemsDeskTest, AnUnknownItemIsRefusedWithItsMessageAndNotListed) {
    ASSERT_EQ(EditList("", AddItem(0, "NO-SUCH-ITEM") + "  dump agItems\n  click cmdClose\n",
                       "click cmdLoad\n"),
              0)
        << desk.Out();
    // The refused text does not stay in the cell, and the saved count below confirms that closing
    // the dialog stored nothing either.
    EXPECT_EQ(Cell(0, 0), "") << desk.Out();
    EXPECT_EQ(desk.Lines(R"j("type":"msgbox")j").size(), 1u) << desk.Out();
    EXPECT_EQ(Saved("ITEMS"), "0\n");
}

// Delete on a filled row asks, No first; only Yes removes the row.
TEST_F(ShipOrdersItemsDeskTest, DeleteAsksForAFilledRowAndOnlyYesRemovesIt) {
    // Each answer is given before its key press, since the question appears while the key is
    // handled. Both presses aim at row 0: after No it still holds the first item, and after Yes
    // the second item moves up into it.
    ASSERT_EQ(EditList("",
                       AddItem(0, items[0]) + AddItem(1, items[1]) +
                           "  answer no\n"
                           "  grid-key agItems 0 0 " +
                           kDelete +
                           "\n"
                           "  dump agItems\n"
                           "  answer yes\n"
                           "  grid-key agItems 0 0 " +
                           kDelete +
                           "\n"
                           "  dump agItems\n"
                           "  click cmdClose\n",
                       "click cmdLoad\n"),
              0)
        << desk.Out();
    const auto dumps = desk.Lines(R"j("control":"agItems")j");
    ASSERT_EQ(dumps.size(), 2u) << desk.Out();
    // The first dump, taken after No, still has both rows; ListedCells reads the last one, taken
    // after Yes.
    EXPECT_NE(dumps[0].find(R"j("Rows":"2")j"), std::string::npos) << dumps[0];
    EXPECT_EQ(ListedCells(), "|" + items[1]) << desk.Out();
    const auto boxes = desk.Lines(R"j("type":"msgbox")j");
    ASSERT_EQ(boxes.size(), 2u) << desk.Out();
    EXPECT_NE(boxes[0].find(R"j("buttons":"YesNo","default":"No","answer":"No")j"),
              std::string::npos)
        << boxes[0];
    EXPECT_EQ(Saved("ITEMS"), "1\n");
}

// Insert on the empty new row adds no row and says why.
TEST_F(ShipOrdersItemsDeskTest, InsertOnAnEmptyPendingRowAddsNothing) {
    ASSERT_EQ(EditList("", std::string("  grid-key agItems 0 0 ") + kInsert + "\n  dump agItems\n"),
              0)
        << desk.Out();
    // The single row is the empty one the list offers from the start.
    EXPECT_EQ(desk.Dumped("agItems", "Rows"), "1") << desk.Out();
    EXPECT_EQ(desk.Lines(R"j("type":"msgbox")j").size(), 1u) << desk.Out();
}

// Closing the list with the same items keeps the loaded grid; a change of the items clears it.
TEST_F(ShipOrdersItemsDeskTest, ClosingWithTheSameItemsKeepsTheGridAndAChangeClearsIt) {
    // Opens the dialog and closes it again without touching the list.
    const std::string close = "form frmItems\n  click cmdClose\nend\nfinder afecItemZoom\n";
    // The dialog is opened four times: to list one item before loading, to close it unchanged, to
    // add a second item, and finally only to dump the list. The orders grid is dumped after the
    // load, after the unchanged close and after the change.
    ASSERT_EQ(EditList("", AddItem(0, items[0]) + "  click cmdClose\n",
                       "click cmdLoad\n"
                       "dump agOrders\n" +
                           close +
                           "dump agOrders\n"
                           "form frmItems\n" +
                           AddItem(1, items[2]) +
                           "  click cmdClose\n"
                           "end\n"
                           "finder afecItemZoom\n"
                           "dump agOrders\n"
                           "form frmItems\n"
                           "  dump agItems\n"
                           "end\n"
                           "finder afecItemZoom\n"),
              0)
        << desk.Out();
    const auto grids = desk.Lines(R"j("control":"agOrders")j");
    ASSERT_EQ(grids.size(), 3u) << desk.Out();
    // The load must have brought rows, or the equality below would hold for two empty grids and
    // prove nothing.
    EXPECT_EQ(grids[0].find(R"j("Rows":"0")j"), std::string::npos) << grids[0];
    EXPECT_EQ(grids[1], grids[0]);
    EXPECT_NE(grids[2].find(R"j("Rows":"0")j"), std::string::npos) << grids[2];
    // Compares only the start of the list, so rows after the two expected ones do not fail the
    // test.
    EXPECT_EQ(ListedCells().substr(0, ("|" + items[0] + "|" + items[2]).size()),
              "|" + items[0] + "|" + items[2])
        << desk.Out();
}

}  // namespace
}  // namespace shipitems
