// The editing events of the grid: the cell editor, its refusal, and the row the user leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/Container.h"

namespace {

using namespace platform;
using namespace platform::ui;

// Plays the part of a screen that runs its own cell editing: the handlers log what the grid asks
// and decide whether an edit or a row change goes through. A locked cell keeps its editor open, so
// setup locks it and an accepted or cancelled edit unlocks it.
class GridEditingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        grid = &form.Add<AccpacGrid>("agItems");
        grid->SetColumnCount(3);
        grid->DefineColumn(1, "ITEM", -1, "Item", 0, 100, true, false);
        grid->DefineColumn(2, "QTY", -1, "Quantity", 1, 100, true, false);
        grid->SetRowCount(3);
        // Column 1 gets A0, A1 and A2; column 2 stays blank, which is why its setup events end in
        // a space.
        for (int r = 0; r < 3; ++r) grid->SetCellText(1, r, "A" + std::to_string(r));
        // The editor already holds the cell's text when this runs, hence "setup 1,0 A0".
        grid->OnEditorSetup = [this](int c, int r, AccpacFieldEditControl& editor) {
            events.push_back("setup " + std::to_string(c) + "," + std::to_string(r) + " " +
                             editor.Text());
            editor.SetViewFinderButton(c == 1);
            grid->LockCurrentCell(true);
        };
        // Quantities below 10 are refused; the cell stays locked to its editor.
        grid->OnEditEnded = [this](int c, int r, AccpacFieldEditControl& editor, bool committed) {
            events.push_back(std::string(committed ? "commit " : "cancel ") + editor.Text());
            // Returning without unlocking is the refusal: the editor stays open with its text.
            // std::stoi throws on text without a leading number, so quantities typed in these
            // tests must be numeric.
            if (committed && c == 2 && std::stoi(editor.Text()) < 10) return;
            // The brackets show that the handler wrote the cell and not the grid.
            if (committed) grid->SetCellText(c, r, "[" + editor.Text() + "]");
            grid->LockCurrentCell(false);
        };
        grid->OnMayLeaveRow = [this](bool& allow) {
            events.push_back("may leave");
            allow = keepRow.empty();
        };
        grid->OnRowLeft = [this](int r) {
            events.push_back("left " + std::to_string(r));
            // Deleting the row moves the rows below it up by one, so the row the user was heading
            // for may get a new number.
            if (grid->CellText(1, r).empty()) grid->DeleteRow(r);
        };
        grid->OnActiveRowChanged = [this](int reason) {
            events.push_back("row " + std::to_string(grid->ActiveRow()) + " reason " +
                             std::to_string(reason));
        };
    }
    Container form{"frmTest"};
    // Points at the control held by form; the fixture does not own it.
    AccpacGrid* grid = nullptr;
    std::vector<std::string> events;
    std::string keepRow;
};

TEST_F(GridEditingTest, TheEditorIsSetUpFromTheCellAndTheScreenDecidesTheCommit) {
    EXPECT_TRUE(grid->UserBeginEdit(1, 0));
    EXPECT_TRUE(grid->EditorOpen());
    EXPECT_TRUE(grid->Editor().ViewFinderButton());
    grid->UserTypeInEditor("B7");
    grid->UserEndEdit(true);
    EXPECT_FALSE(grid->EditorOpen());
    EXPECT_EQ(grid->CellText(1, 0), "[B7]");
    EXPECT_EQ(events, (std::vector<std::string>{"setup 1,0 A0", "commit B7"}));
}

TEST_F(GridEditingTest, ARefusedCommitKeepsTheEditorOpenUntilItIsCancelled) {
    // The edit is started and typed, so the call returns true even though the commit of 9 is
    // refused.
    EXPECT_TRUE(grid->UserEditCell(2, 0, "9"));
    EXPECT_TRUE(grid->EditorOpen());
    EXPECT_EQ(grid->Describe().back().first, "Row2");
    // Another cell commits the editor first, which is refused again.
    EXPECT_THROW(grid->UserClickCell(1, 1), PlatformError);
    EXPECT_EQ(grid->ActiveRow(), 0);
    // Escape ends the edit as a cancel; the handler then unlocks the cell without writing it, so
    // the text stays blank.
    EXPECT_TRUE(grid->UserKey(2, 0, AccpacGrid::kKeyEscape, false, false, false));
    EXPECT_FALSE(grid->EditorOpen());
    EXPECT_EQ(grid->CellText(2, 0), "");
    EXPECT_TRUE(grid->UserEditCell(2, 0, "12"));
    EXPECT_EQ(grid->CellText(2, 0), "[12]");
    // The second "commit 9" comes from the click on another cell, which tries to commit the open
    // editor before moving.
    EXPECT_EQ(events, (std::vector<std::string>{"setup 2,0 ", "commit 9", "commit 9", "cancel 9",
                                                "setup 2,0 ", "commit 12"}));
}

TEST_F(GridEditingTest, TheScreenMayKeepTheRowOrDropTheRowLeft) {
    keepRow = "yes";
    // With keepRow set, the question is answered no: the click returns false, and neither a
    // row-left nor a row-changed event follows.
    EXPECT_FALSE(grid->UserClickCell(1, 2));
    EXPECT_EQ(grid->ActiveRow(), 0);
    keepRow.clear();
    // Row 0 is left empty and goes; the row clicked moves up into its place.
    grid->SetCellText(1, 0, "");
    // The key goes to row 2 while row 0 is active. Row 0 is blank and is deleted, leaving two
    // rows, so the target becomes row 1 and the event reports row 1.
    EXPECT_TRUE(grid->UserKey(1, 2, 40, false, false, false));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->ActiveRow(), 1);
    EXPECT_EQ(grid->CellText(1, 1), "A2");
    // The row left now holds A2, so OnRowLeft keeps it and the row count does not change.
    EXPECT_TRUE(grid->UserClickCell(1, 0));
    EXPECT_EQ(events,
              (std::vector<std::string>{"may leave", "may leave", "left 0", "row 1 reason 2",
                                        "may leave", "left 1", "row 0 reason 0"}));
}

TEST_F(GridEditingTest, WithoutAnEditEndedHandlerTheCellTakesTheText) {
    grid->OnEditEnded = nullptr;
    grid->OnEditorSetup = nullptr;
    bool changed = false;
    grid->OnCellChanged = [&](int, int) { changed = true; };
    EXPECT_TRUE(grid->UserEditCell(2, 1, "5"));
    EXPECT_EQ(grid->CellText(2, 1), "5");
    EXPECT_TRUE(changed);
    EXPECT_FALSE(grid->EditorOpen());
    // The edit above closed its editor, so there is nothing for a finder press or an end of edit
    // to act on.
    EXPECT_THROW(grid->UserPressEditorFinder(), PlatformError);
    EXPECT_THROW(grid->UserEndEdit(true), PlatformError);
}

}  // namespace
