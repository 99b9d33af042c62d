/*
 * Checks how RangeModule keeps its results grid: loading, ticking, deleting, clearing, the row
 * limit and the saved column order. Three things have to move together when a row changes: the
 * cell text, the ordered list of ticked rows and the count that the label shows. Most tests start
 * from a loaded screen and compare these after each step. The last one works on the stored column
 * order instead and has to write it before the screen opens.
 */
#include <gtest/gtest.h>

#include "RangeFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/PropertyStore.h"
#include "platform/erp/Session.h"

namespace rangetest {
namespace {

using qz::RangeModule;

class GridTest : public RangeTest {
  protected:
    // The description set here turns up in the label ("1 orders included") and in the message at
    // the row limit. The row count is checked with EXPECT because ASSERT needs a function that
    // returns void.
    RangeScreen& Loaded() {
        auto& screen = Screen();
        screen.Open();
        screen.rm.SetDescription("orders");
        EXPECT_EQ(screen.Load(), kDemoOrders);
        return screen;
    }
};

TEST_F(GridTest, LoadFillsRowsUntickedWithTheirNumbers) {
    auto& screen = Loaded();
    EXPECT_EQ(screen.rm.RecordsIncluded(), 0);
    EXPECT_EQ(screen.grid->CellText(RangeModule::kColumnRow, 0), "1");
    EXPECT_EQ(screen.grid->CellText(RangeModule::kColumnInclude, 0), "No");
    // ORD000001 has nine characters, so the comparison ignores whatever follows the number in the
    // cell.
    EXPECT_EQ(screen.grid->CellText(3, 0).substr(0, 9), "ORD000001");
    EXPECT_FALSE(screen.grid->ColumnShown(RangeModule::kColumnRow));
    EXPECT_EQ(screen.grid->ColumnTitle(RangeModule::kColumnInclude), "Ship");
    EXPECT_EQ(screen.label->Caption(), "") << "the label follows the count, which Load left at 0";
    screen.rm.ToggleYN(RangeModule::kColumnInclude, 0);
    EXPECT_EQ(screen.label->Caption(), "1 orders included");
    // Rows count from 0 and their shown numbers from 1, so row 4 is number 5.
    EXPECT_EQ(screen.rm.RowNumber(4), 5);
}

TEST_F(GridTest, TickedRowsComeBackInRowOrder) {
    auto& screen = Loaded();
    // Ticked out of order on purpose: 5, 2, 9 must come back as 2, 5, 9.
    for (int row : {5, 2, 9}) screen.rm.ToggleYN(RangeModule::kColumnInclude, row);
    EXPECT_EQ(screen.Selected(), (std::vector<int>{2, 5, 9}));
    screen.rm.SetIncluded(RangeModule::kColumnInclude, 10, true);
    // Ticking a ticked row again must neither list it twice nor raise the count, which goes from 3
    // to 4 and stays there.
    screen.rm.SetIncluded(RangeModule::kColumnInclude, 10, true);
    EXPECT_EQ(screen.Selected(), (std::vector<int>{2, 5, 9, 10}));
    EXPECT_EQ(screen.rm.RecordsIncluded(), 4);
    screen.rm.SetIncluded(RangeModule::kColumnInclude, 5, false);
    EXPECT_EQ(screen.Selected(), (std::vector<int>{2, 9, 10}));
    EXPECT_EQ(screen.label->Caption(), "3 orders included");
    // Writes the cell itself instead of calling SetIncluded, and Included must still report the
    // row as ticked.
    screen.grid->SetCellText(RangeModule::kColumnInclude, 0, "YES");
    EXPECT_TRUE(screen.rm.Included(0)) << "letter case does not matter";
}

TEST_F(GridTest, SelectAllThenUntickOne) {
    auto& screen = Loaded();
    screen.rm.SetIncludedAll(RangeModule::kColumnInclude, true);
    EXPECT_EQ(screen.rm.RecordsIncluded(), kDemoOrders);
    screen.rm.ToggleYN(RangeModule::kColumnInclude, 1);
    EXPECT_EQ(screen.rm.RecordsIncluded(), kDemoOrders - 1);
    const auto rows = screen.Selected();
    EXPECT_EQ(rows.size(), static_cast<size_t>(kDemoOrders - 1));
    EXPECT_EQ(rows.front(), 0);
    // With row 1 unticked the list runs 0, 2, 3 and on, so its second entry is 2.
    EXPECT_EQ(rows[1], 2);
    screen.rm.SetIncludedAll(RangeModule::kColumnInclude, false);
    EXPECT_TRUE(screen.Selected().empty());
}

TEST_F(GridTest, DeletingARowShiftsTheTickedRowsAfterIt) {
    auto& screen = Loaded();
    for (int row : {1, 4, 7}) screen.rm.ToggleYN(RangeModule::kColumnInclude, row);
    // Read before the deletion, because the same order sits in row 6 afterwards.
    const std::string seventh = screen.grid->CellText(3, 7);
    screen.rm.DeleteRow(4);
    EXPECT_EQ(screen.rm.RecordsIncluded(), 2);
    // Deleting row 4 drops its tick and moves 7 to 6, while 1 lies before it and stays. Deleting
    // row 0 next turns {1, 6} into {0, 5}.
    EXPECT_EQ(screen.Selected(), (std::vector<int>{1, 6}));
    EXPECT_EQ(screen.grid->CellText(3, 6), seventh) << "the set names the row the user ticked";
    screen.rm.DeleteRow(0);
    EXPECT_EQ(screen.Selected(), (std::vector<int>{0, 5}));
    EXPECT_EQ(screen.rm.RecordsIncluded(), 2) << "an unticked row leaves the count";
    // DeleteCurrentRow works on the active row, so that is set first; row 5 is the second ticked
    // row by now.
    screen.rm.SetActiveRow(5);
    screen.rm.DeleteCurrentRow();
    EXPECT_EQ(screen.Selected(), (std::vector<int>{0}));
    EXPECT_EQ(screen.rm.RecordsIncluded(), 1);
}

TEST_F(GridTest, ClearGridHonoursSuppressClear) {
    auto& screen = Loaded();
    screen.rm.ToggleYN(RangeModule::kColumnInclude, 3);
    // While the flag is set ClearGrid leaves the rows alone. It stays set until it is switched
    // off, so the second call below needs the reset.
    screen.rm.SetSuppressClear(true);
    screen.rm.ClearGrid();
    EXPECT_EQ(screen.rm.RowsCount(), kDemoOrders);
    screen.rm.SetSuppressClear(false);
    screen.rm.ClearGrid();
    EXPECT_EQ(screen.rm.RowsCount(), 0);
    EXPECT_EQ(screen.rm.RecordsIncluded(), 0);
    EXPECT_TRUE(screen.Selected().empty());
    EXPECT_EQ(screen.label->Caption(), "");
    EXPECT_FALSE(screen.grid->Enabled());
}

TEST_F(GridTest, TheGridStopsAtItsLimitWithTheMessage) {
    auto& screen = Loaded();
    // Leaves room for exactly one more row: the first insert takes index 32766, shown as number
    // 32767, and the next one must throw.
    screen.rm.SetRowsCount(RangeModule::kMaxRows - 1);
    const int last = screen.rm.InsertRow();
    EXPECT_EQ(last, 32766);
    EXPECT_EQ(screen.grid->CellText(RangeModule::kColumnRow, last), "32767");
    try {
        screen.rm.InsertRow();
        FAIL() << "a row beyond the limit was added";
    } catch (const platform::PlatformError& error) {
        EXPECT_EQ(error.Number(), platform::errors::kOverflow);
        EXPECT_EQ(error.Description(), "The grid holds 32767 rows; no more orders can be added.");
    }
    // The refused insert must leave the count at the limit and not one above it.
    EXPECT_EQ(screen.rm.RowsCount(), RangeModule::kMaxRows);
}

TEST_F(GridTest, SavedColumnOrderMustNumberEveryColumn) {
    auto& screen = Screen();
    // Packs each column number into four bytes, lowest byte first: 5 becomes 05 00 00 00, and six
    // columns make 24 bytes.
    auto order = [](std::vector<std::int32_t> values) {
        platform::Bytes bytes;
        for (auto v : values) {
            for (int b = 0; b < 4; ++b)
                bytes.push_back(static_cast<std::uint8_t>((v >> (8 * b)) & 0xFF));
        }
        return bytes;
    };
    auto* session = screen.connection.Session()->Platform();
    auto store = session->GetPropertyStore("QZ6101", "QZ6101", "agOrders_O");
    // Stored before Open, which sets up the grid. Three entries do not cover the columns, so the
    // settings must not offer the array afterwards.
    store->PutBytes(order({0, 1, 2}));
    screen.Open();
    platform::Bytes kept;
    EXPECT_FALSE(screen.settings.GetPropertyArray("agOrders_O", kept))
        << "fewer entries than columns";
    // Six entries, 0 to 5, number all the columns. SetupGrid runs again so that the new array is
    // judged, and this time it is kept.
    store->PutBytes(order({0, 1, 2, 3, 4, 5}));
    screen.rm.SetupGrid();
    EXPECT_TRUE(screen.settings.GetPropertyArray("agOrders_O", kept));
}

}  // namespace
}  // namespace rangetest
