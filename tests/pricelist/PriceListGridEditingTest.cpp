// The price grid's cell editor and rows as a user works them through qzdesk: the item and unit
// finders, an edit refused or dropped, a blank row left behind, and the notes program following
// the row the user moves to.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PriceListScripts.h"
#include "testsupport/ScreenDeskRun.h"

namespace pricelistgrid {
namespace {

using testsupport::ScreenDeskRun;

const char* const kLoad = pricelisttest::kLoadThreeItems;

class PriceListGridEditingTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    // The last dump of the grid, or one of its properties.
    std::string Grid(const std::string& property) const { return desk.Dumped("agItems", property); }
    ScreenDeskRun desk{"QZ6103"};
};

struct EditCase {
    const char* name;
    std::string edits;  // after Load, before the last dump of the grid
    int row;            // the row looked at
    std::string cells;  // the row's cells after the edits
    std::vector<std::string> printed;
    std::string editor;  // the open editor's cell ("" for none)
};

// Columns: 3 item, 7 unit, 8 price.
const EditCase kEdits[] = {
    // The item finder lists the items; the item chosen prices the row in its stocking unit.
    {"ItemFromItsFinder",
     "grid-edit agItems 3 1\n"
     "pick RM-10001\n"
     "grid-finder agItems\n"
     "grid-commit agItems\n",
     1,
     "|2|No|RM-10001|Steel Bracket|C1-1|Our Steel Bracket|Pair|287.64|No||",
     {R"j("event":"FinderShown","view":"IC0310","rows":34,"chosen":["RM-10001"])j"},
     ""},
    // The unit finder lists the three units of the row's item, no other item's; the unit
    // chosen prices the row in it.
    {"UnitFromItsFinder",
     "grid-set agItems 3 1 RM-10001\n"
     "grid-edit agItems 7 1\n"
     "pick Case\n"
     "grid-finder agItems\n"
     "grid-commit agItems\n",
     1,
     "|2|No|RM-10001|Steel Bracket|C1-1|Our Steel Bracket|Case|3,164.04|No||",
     {R"j("event":"FinderShown","view":"IC0750","rows":3,"chosen":["Case"])j"},
     ""},
    // The finder's choice waits in the editor; Escape drops it and the row stays.
    {"FinderChoiceCancelled",
     "grid-edit agItems 3 1\n"
     "pick RM-10001\n"
     "grid-finder agItems\n"
     "grid-cancel agItems\n",
     1,
     "|2|No|FG-10004|Copper Cable|||Pair|318.66|No||",
     {},
     ""},
    // An unknown item is refused: the editor stays open with the cell's earlier text.
    {"UnknownItemKeepsTheEditor",
     "grid-set agItems 3 0 NOSUCH\n",
     0,
     "|1|No|FG-10003|Compact Sprinkler|C1-3|Our Compact Sprinkler|Each|190.77|Yes|",
     {R"j("text":"Item Number NOSUCH does not exist.")j", R"j("EditorText":"FG-10003")j"},
     "3,0"},
    // Enter on the earlier text then takes nothing and closes the editor.
    {"RefusedItemThenEnter",
     "grid-set agItems 3 0 NOSUCH\n"
     "grid-commit agItems\n",
     0,
     "|1|No|FG-10003|Compact Sprinkler|C1-3|Our Compact Sprinkler|Each|190.77|Yes|",
     {},
     ""},
    // A negative price is refused the same way.
    {"NegativePriceKeepsTheEditor",
     "grid-set agItems 8 1 -1\n",
     1,
     "|2|No|FG-10004|Copper Cable|||Pair|318.66|No||",
     {R"j("text":"A unit price cannot be negative.")j", R"j("EditorText":"318.66")j"},
     "8,1"},
};

void PrintTo(const EditCase& edit, std::ostream* out) { *out << edit.name; }

class PriceListEditTest : public PriceListGridEditingTest,
                          public ::testing::WithParamInterface<EditCase> {};

TEST_P(PriceListEditTest, TheRowShowsWhatTheEditLeft) {
    const EditCase& edit = GetParam();
    ASSERT_EQ(desk.Run(std::string(kLoad) + edit.edits + "dump agItems\n"), 0) << desk.Out();
    EXPECT_NE(Grid("Row" + std::to_string(edit.row)).find(edit.cells), std::string::npos)
        << Grid("Row" + std::to_string(edit.row));
    for (const std::string& text : edit.printed) EXPECT_TRUE(desk.Printed(text)) << desk.Out();
    EXPECT_EQ(Grid("Editor"), edit.editor) << desk.Out();
}

std::string EditCaseName(const ::testing::TestParamInfo<EditCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cells, PriceListEditTest, ::testing::ValuesIn(kEdits), EditCaseName);

// A row inserted and left blank goes when the user moves to another row; one with an item
// stays.
TEST_F(PriceListGridEditingTest, ABlankRowLeftForAnotherGoes) {
    ASSERT_EQ(desk.Run(std::string(kLoad) + "grid-key agItems 3 0 45\n"
                                            "dump agItems\n"
                                            "grid-click agItems 4 1\n"
                                            "dump agItems\n"
                                            "grid-key agItems 3 1 45\n"
                                            "grid-set agItems 3 3 RM-10001\n"
                                            "grid-click agItems 4 0\n"
                                            "dump agItems\n"),
              0)
        << desk.Out();
    const std::vector<std::string> dumps = desk.Lines(R"j("control":"agItems")j");
    ASSERT_EQ(dumps.size(), 3u) << desk.Out();
    EXPECT_NE(dumps[0].find(R"j("Rows":"4","ActiveRow":"3")j"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[1].find(R"j("Rows":"3","ActiveRow":"1")j"), std::string::npos) << dumps[1];
    EXPECT_NE(dumps[2].find(R"j("Rows":"4","ActiveRow":"0")j"), std::string::npos) << dumps[2];
    EXPECT_NE(dumps[2].find(R"j("Row3":"|4|No|RM-10001|)j"), std::string::npos) << dumps[2];
}

// The notes program follows the item of the row the user moves to, by mouse and by key, after
// the item of the first row that Load shows.
TEST_F(PriceListGridEditingTest, NotesFollowTheRowTheUserMovesTo) {
    desk.Demo().RunNotesApplication();
    ASSERT_EQ(desk.Run(std::string(kLoad) + "grid-click agItems 4 1\n"
                                            "grid-key agItems 4 2 40\n"),
              0)
        << desk.Out();
    // Item notes (record type 3); the customer's come first.
    const std::vector<std::string> notes =
        desk.Lines(R"j(MemoDesk.exe","arguments":["(object handle)","3",)j");
    ASSERT_EQ(notes.size(), 3u) << desk.Out();
    EXPECT_NE(notes[0].find(R"j("3","FG-10003",)j"), std::string::npos) << notes[0];
    EXPECT_NE(notes[1].find(R"j("3","FG-10004",)j"), std::string::npos) << notes[1];
    EXPECT_NE(notes[2].find(R"j("3","FG-10006",)j"), std::string::npos) << notes[2];
}

}  // namespace
}  // namespace pricelistgrid
