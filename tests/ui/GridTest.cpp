/*
 * Checks the grid's columns, cells, cursor, locks, user events and saved layout without a window.
 * The fixture defines four columns and no rows, so a test sets the row count before it touches
 * cells. Programmatic calls change the grid directly, while the User calls stand for what a person
 * does and are refused where the column, cell or grid does not allow it. The layout test binds a
 * store held in memory, so that a second grid can read back what the first one saved.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Container.h"

namespace {

using namespace platform;
using namespace platform::ui;

// Keeps each saved value under its keyword, with the map public so that a test can compare the raw
// bytes.
class MemoryLayoutStore : public GridLayoutStore {
  public:
    std::optional<Bytes> Get(const std::string& keyword) override {
        // Uses find and not operator[], so asking for an unknown keyword adds no entry and gives
        // nullopt, which differs from a stored empty value.
        const auto found = values.find(keyword);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void Put(const std::string& keyword, const Bytes& value) override { values[keyword] = value; }
    void Delete(const std::string& keyword) override { values.erase(keyword); }
    std::map<std::string, Bytes> values;
};

// Builds the expected stored form: four bytes for each number, lowest byte first. For example, 800
// is 0x320 and becomes 20 03 00 00 in hex. The unsigned cast makes the shift fill with zeros for
// negative numbers too.
Bytes Ints(const std::vector<std::int32_t>& values) {
    Bytes bytes;
    for (std::int32_t v : values) {
        for (int s = 0; s < 32; s += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> s));
    }
    return bytes;
}

class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        grid = &form.Add<AccpacGrid>("agOrders");
        grid->Reset(0);
        grid->SetColumnCount(4);
        grid->DefineColumn(1, "", -1, "", 0, 0, false, false);
        grid->DefineColumn(2, "INCLUDE", -1, "Ship", 2, 800, false, false);
        grid->DefineColumn(3, "QTY", -1, "Quantity", 1, 1200, true, false);
        // Column 0 is counted in the four but never defined; it is hidden, and the layout and
        // click tests rely on that.
        grid->ShowColumn(0, false);
    }
    Container form{"frmTest"};
    AccpacGrid* grid = nullptr;
};

TEST_F(GridTest, ColumnsDefinedShownAndTitled) {
    EXPECT_EQ(grid->ColumnCount(), 4);
    EXPECT_EQ(grid->ColumnTitle(2), "Ship");
    grid->SetColumnTitle(2, "Include");
    EXPECT_EQ(grid->ColumnTitle(2), "Include");
    EXPECT_FALSE(grid->ColumnShown(0));
    EXPECT_TRUE(grid->ColumnShown(3));
    // The lookup goes by the field name, ignoring case, and not by the title "Quantity"; an
    // unknown name gives -1.
    EXPECT_EQ(grid->ColumnIndex("qty"), 3);
    EXPECT_EQ(grid->ColumnIndex("NOPE"), -1);
    // Columns run from 0 to 3, so 4 is the first index outside.
    EXPECT_THROW(grid->ColumnTitle(4), PlatformError);
    grid->Reset(0);
    EXPECT_EQ(grid->ColumnCount(), 0);
    EXPECT_EQ(grid->RowCount(), 0);
}

TEST_F(GridTest, RowsCellsAndTheRowLimit) {
    EXPECT_EQ(grid->ActiveRow(), -1);
    grid->SetRowCount(3);
    grid->SetCellText(3, 2, "7");
    EXPECT_EQ(grid->CellText(3, 2), "7");
    EXPECT_EQ(grid->CellText(3, 0), "");
    EXPECT_THROW(grid->CellText(3, 3), PlatformError);
    grid->SetRowCount(AccpacGrid::kMaxRows);
    EXPECT_EQ(grid->RowCount(), 32767);
    grid->SetCellText(1, 32766, "32767");
    EXPECT_EQ(grid->CellText(1, 32766), "32767");
    // Caught by hand because the error number has to be checked, not just the type of the
    // exception.
    try {
        grid->SetRowCount(AccpacGrid::kMaxRows + 1);
        FAIL() << "a row past 32,767 was accepted";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Number(), errors::kOverflow);
    }
    // The refused count left the rows as they were.
    EXPECT_EQ(grid->RowCount(), 32767);
    grid->SetRowCount(0);
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_EQ(grid->ActiveRow(), -1);
}

// A cell's text is kept apart from its neighbours' whatever order they are set in and however
// their lengths change, also when the column count changes under the rows.
TEST_F(GridTest, CellTextsStayApartAsTheyChange) {
    grid->SetRowCount(2);
    const std::string longText(300, 'x');
    // Each column is written more than once, with texts that grow, shrink and go blank between
    // filled neighbours, so a slip in where one text ends would show up in another column.
    const std::vector<std::pair<int, std::string>> edits = {{3, "three"},
                                                            {1, "one"},
                                                            {2, longText},
                                                            {0, ""},
                                                            {2, "2"},
                                                            {1, ""},
                                                            {0, "zero"},
                                                            {3, std::string(127, 'y')},
                                                            {3, std::string(126, 'z')},
                                                            {1, "1"},
                                                            {3, "3"},
                                                            {2, ""},
                                                            {2, "two"}};
    std::vector<std::string> expected(4);
    for (const auto& [column, text] : edits) {
        grid->SetCellText(column, 1, text);
        expected[static_cast<size_t>(column)] = text;
        // After each edit all four columns are compared, and row 0 has to stay blank, so a write
        // that reaches another cell is caught at the step that caused it.
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(grid->CellText(c, 1), expected[static_cast<size_t>(c)]) << "column " << c;
            EXPECT_EQ(grid->CellText(c, 0), "");
        }
    }
    grid->MoveToCell(3, 1, false);
    grid->LockCurrentCell(true);
    grid->SetCellText(3, 1, longText);  // the lock stays with the cell as its text changes
    EXPECT_TRUE(grid->CellLocked(3, 1));
    EXPECT_FALSE(grid->CellLocked(2, 1));
    EXPECT_EQ(grid->CellText(3, 1), longText);
    grid->SetColumnCount(3);
    EXPECT_EQ(grid->CellText(2, 1), "two");
    EXPECT_THROW(grid->CellText(3, 1), PlatformError);
    // Widening again gives blank columns: the long text and the lock of the old column 3 do not
    // come back.
    grid->SetColumnCount(5);
    EXPECT_EQ(grid->CellText(3, 1), "");
    EXPECT_EQ(grid->CellText(4, 1), "");
    EXPECT_FALSE(grid->CellLocked(3, 1));  // the locked cell went with its column
    grid->SetCellText(4, 1, "four");
    EXPECT_EQ(grid->CellText(0, 1), "zero");
    EXPECT_EQ(grid->CellText(4, 1), "four");
}

TEST_F(GridTest, CursorLocksAndDeletion) {
    grid->SetRowCount(3);
    for (int r = 0; r < 3; ++r) grid->SetCellText(3, r, "r" + std::to_string(r));
    grid->MoveToCell(3, 1, true);
    EXPECT_EQ(grid->ActiveRow(), 1);
    EXPECT_EQ(grid->ActiveColumn(), 3);
    EXPECT_TRUE(grid->Editing());
    // Locking the current cell also ends the editing that MoveToCell began.
    grid->LockCurrentCell(true);
    EXPECT_TRUE(grid->CurrentCellLocked());
    EXPECT_FALSE(grid->Editing());
    EXPECT_FALSE(grid->CellLocked(3, 0));
    // The lock belongs to the cell in row 1 and not to the cursor, so the new current cell is
    // unlocked.
    grid->SetActiveRow(2);
    EXPECT_FALSE(grid->CurrentCellLocked());

    // Both delete calls return the number of rows left: 2 here, then 1. As the last row was the
    // active one, the cursor falls back to row 1.
    EXPECT_EQ(grid->DeleteActiveRow(), 2);
    EXPECT_EQ(grid->ActiveRow(), 1);
    EXPECT_EQ(grid->DeleteRow(0), 1);
    EXPECT_EQ(grid->CellText(3, 0), "r1");
    EXPECT_TRUE(grid->CellLocked(3, 0));  // the lock moved with its row
    EXPECT_THROW(grid->DeleteRow(5), PlatformError);
    // Only row 0 is left by now.
    EXPECT_THROW(grid->SetActiveRow(1), PlatformError);
}

TEST_F(GridTest, UserEventsReachTheHandlers) {
    grid->SetRowCount(2);
    grid->SetCellText(2, 1, "No");
    grid->SetCustomCellButton(2, 3, nullptr);
    std::vector<std::string> seen;
    grid->OnCellClick = [&](int c, int r) {
        seen.push_back("click " + std::to_string(c) + "," + std::to_string(r));
    };
    // This handler gets the row before the column, the reverse of the others, so a key in column
    // 2, row 1 is logged as "1,2" and a click there as "2,1".
    grid->OnKey = [&](int key, int r, int c, const std::string& text, bool shift, bool ctrl,
                      bool alt) {
        seen.push_back("key " + std::to_string(key) + " " + std::to_string(r) + "," +
                       std::to_string(c) + " " + text + (shift ? " S" : "") + (ctrl ? " C" : "") +
                       (alt ? " A" : ""));
    };
    grid->OnCustomButtonClick = [&](int c, int r) {
        seen.push_back("button " + std::to_string(c) + "," + std::to_string(r));
    };
    grid->OnCellChanged = [&](int c, int r) {
        seen.push_back("changed " + std::to_string(c) + "," + std::to_string(r));
    };

    grid->UserClickCell(2, 1);
    grid->UserKey(2, 1, 89, false, true, false);
    grid->UserClickButton(2, 0);
    grid->UserEditCell(3, 0, "5");
    EXPECT_EQ(seen, (std::vector<std::string>{"click 2,1", "key 89 1,2 No C", "button 2,0",
                                              "changed 3,0"}));
    EXPECT_EQ(grid->CellText(3, 0), "5");

    EXPECT_THROW(grid->UserEditCell(2, 0, "x"), PlatformError);  // column not editable
    EXPECT_THROW(grid->UserClickButton(3, 0), PlatformError);    // no button there
    EXPECT_THROW(grid->UserClickCell(0, 0), PlatformError);      // hidden column
    grid->MoveToCell(3, 1, false);
    grid->LockCurrentCell(true);
    EXPECT_THROW(grid->UserEditCell(3, 1, "9"), PlatformError);  // locked cell
    // The same click went through earlier in this test; only the disabled state makes it fail now.
    grid->SetEnabled(false);
    EXPECT_THROW(grid->UserClickCell(2, 1), PlatformError);
}

TEST_F(GridTest, AnEditTheBeforeEditAnswerRefusesLeavesTheCellAsItWas) {
    grid->SetRowCount(2);
    grid->SetCellText(3, 0, "1");
    std::vector<std::string> asked;
    // Returning false refuses the edit, so row 0 is turned down and row 1 let through; both
    // requests are logged.
    grid->OnBeforeEdit = [&](int c, int r) {
        asked.push_back(std::to_string(c) + "," + std::to_string(r));
        return r == 1;
    };
    bool changed = false;
    grid->OnCellChanged = [&](int, int) { changed = true; };
    EXPECT_THROW(grid->UserEditCell(3, 0, "5"), PlatformError);
    EXPECT_EQ(grid->CellText(3, 0), "1");
    // Checked before the accepted edit below, which may set the flag.
    EXPECT_FALSE(changed);
    grid->UserEditCell(3, 1, "7");
    EXPECT_EQ(grid->CellText(3, 1), "7");
    EXPECT_EQ(asked, (std::vector<std::string>{"3,0", "3,1"}));
}

TEST_F(GridTest, LayoutIsSavedUnderTheGridNameAndRestoredWhenItFits) {
    auto store = std::make_shared<MemoryLayoutStore>();
    grid->BindSession(store);
    grid->UserResizeColumn(3, 2000);
    // Moves column 3 to display position 1, which pushes columns 1 and 2 one place right: 0, 3, 1,
    // 2.
    grid->UserMoveColumn(3, 1);
    EXPECT_EQ(store->values.count("agOrders_O"), 1u);
    EXPECT_EQ(store->values["agOrders_O"], Ints({0, 3, 1, 2}));
    // Shown flags and widths are stored by column number, not by display position: the hidden
    // column 0 comes first in the flags, and the new width 2000 stays in fourth place although
    // column 3 is now shown second.
    EXPECT_EQ(store->values["agOrders_V"], Ints({0, 1, 1, 1}));
    EXPECT_EQ(store->values["agOrders_W"], Ints({0, 0, 800, 2000}));

    Container other("frmOther");
    auto& again = other.Add<AccpacGrid>("agOrders");
    again.SetColumnCount(4);
    // The column count has to be set first, because a saved order is taken only when it fits the
    // grid's columns.
    again.BindSession(store);
    EXPECT_EQ(again.DisplayOrder(), (std::vector<int>{0, 3, 1, 2}));
    // The const view picks the read-only form of ColumnAt.
    EXPECT_EQ(std::as_const(again).ColumnAt(3).width, 2000);
    EXPECT_FALSE(again.ColumnShown(0));

    // A saved order from before a column was added does not fit and is left alone.
    auto& wider = other.Add<AccpacGrid>("agOrders", 1);
    // The name is the same, so the same saved layout is found, but its four entries cannot order
    // five columns and the default order stays.
    wider.SetColumnCount(5);
    wider.BindSession(store);
    EXPECT_EQ(wider.DisplayOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
