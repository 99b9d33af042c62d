// The reorder worksheet kept as a workbook, as a user at the desktop drives it through qzdesk:
// File > Save and File > Open with the file dialog answered by the script, the save question
// before everything that replaces unsaved rows, and the documents Create then writes.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/Registry.h"
#include "testsupport/ScreenDeskRun.h"

namespace reorderworksheet {
namespace {

namespace fs = std::filesystem;
using testsupport::ScreenDeskRun;

constexpr const char* kScreen = "QZ6102";
// Cells of a dumped row split at "|": the tick and the quantity ordered.
constexpr size_t kIncludeCell = 2;
constexpr size_t kQtyOrderedCell = 20;

// A workbook of tests/data/office, written once by another spreadsheet program.
std::string Fixture(const std::string& name) {
    const char* root = std::getenv("QZ_TEST_DATA");
    return fs::absolute(fs::path(root != nullptr ? root : "tests/data") / "office" / name).string();
}

// The quantity ordered of a dumped row, as sqlite3 prints it ("1,200" as 1200).
std::string QuantityOrdered(const std::string& row) {
    std::vector<std::string> cells;
    for (size_t from = 0, bar; (bar = row.find('|', from)) != std::string::npos; from = bar + 1)
        cells.push_back(row.substr(from, bar - from));
    if (cells.size() <= kQtyOrderedCell) return {};
    std::string quantity;
    for (char c : cells[kQtyOrderedCell])
        if (c != ',') quantity += c;
    return quantity;
}

// The rows without their last cell, the picking sequence, which the grid fills only for rows
// it calculates again (an edited or opened row), not for loaded ones.
std::vector<std::string> WithoutPickingSequence(std::vector<std::string> rows) {
    for (std::string& row : rows) row.erase(row.rfind('|') + 1);
    return rows;
}

class ReorderWorksheetTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    std::string Saved() const { return desk.Demo().Root() + "/reorder worksheet.xlsx"; }
    // The grid rows of the dump number `nth` (from 0) of agItems.
    std::vector<std::string> GridRows(size_t nth) const {
        const auto dumps = desk.Lines(R"j({"type":"dump","control":"agItems")j");
        std::vector<std::string> rows;
        if (nth >= dumps.size()) return rows;
        const std::string& dump = dumps[nth];
        for (int row = 0;; ++row) {
            const std::string key = "\"Row" + std::to_string(row) + "\":\"";
            const size_t at = dump.find(key);
            if (at == std::string::npos) break;
            const size_t start = at + key.size();
            rows.push_back(dump.substr(start, dump.find('"', start) - start));
        }
        return rows;
    }
    ScreenDeskRun desk{kScreen};
};

// Every row (ticks included) and every range, criterion and option come back from the workbook
// the screen saved, and Create orders what the opened rows hold.
TEST_F(ReorderWorksheetTest, ASavedWorksheetOpensAgainWithEveryRowAndOption) {
    const int linesBefore = std::stoi(desk.Sql("SELECT COUNT(*) FROM POPORL"));
    ASSERT_EQ(desk.Run("set cboItem(0) Item Number\n"
                       "set afeItemFrom(0) FG-10001\n"
                       "set afeItemTo(0) FG-10017\n"
                       "set cboItem(1) Vendor Number\n"
                       "set afeItemFrom(1) V1000\n"
                       "set afeItemTo(1) V2000\n"
                       "set afecIncludeItems Every item with a reorder level\n"
                       "set afecRunDate 20260315\n"
                       "set afecDocumentType Purchase Order\n"
                       "form frmCriteria\n"
                       "  set txtCriteria INACTIVE = 0\n"
                       "  click cmdOK\n"
                       "end\n"
                       "click cmdCriteria\n"
                       "click cmdLoad\n"
                       "grid-click agItems 2 1\n"
                       "dump agItems\n"
                       "dump lblRecordsSelected\n"
                       "file \"" +
                       Saved() +
                       "\"\n"
                       "menu mnuFile_Save\n"
                       "menu mnuFile_ResetDefaults\n"
                       "dump agItems\n"
                       "dump afecDocumentType\n"
                       "file \"" +
                       Saved() +
                       "\"\n"
                       "menu popmnuFile_Open\n"
                       "dump agItems\n"
                       "dump lblRecordsSelected\n"
                       "dump cboItem(0)\n"
                       "dump afeItemFrom(0)\n"
                       "dump afeItemTo(0)\n"
                       "dump cboItem(1)\n"
                       "dump afeItemTo(1)\n"
                       "dump afecIncludeItems\n"
                       "dump afecRunDate\n"
                       "dump afecDocumentType\n"
                       "dump cmdCriteria\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(fs::exists(Saved()));
    EXPECT_TRUE(desk.Printed("saved to " + Saved())) << desk.Out();
    const std::vector<std::string> loaded = GridRows(0);
    ASSERT_GT(loaded.size(), 2u) << desk.Out();
    EXPECT_TRUE(GridRows(1).empty()) << "Reset Defaults leaves rows";
    EXPECT_EQ(WithoutPickingSequence(GridRows(2)), WithoutPickingSequence(loaded));
    const auto counts = desk.Lines(R"j("control":"lblRecordsSelected")j");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_NE(counts[0].find(std::to_string(loaded.size() - 1) + " I/C Items selected"),
              std::string::npos)
        << counts[0];
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(desk.Dumped("cboItem(0)", "Text"), "Item Number");
    EXPECT_EQ(desk.Dumped("afeItemFrom(0)", "Text"), "FG-10001");
    EXPECT_EQ(desk.Dumped("afeItemTo(0)", "Text"), "FG-10017");
    EXPECT_EQ(desk.Dumped("cboItem(1)", "Text"), "Vendor Number");
    EXPECT_EQ(desk.Dumped("afeItemTo(1)", "Text"), "V2000");
    EXPECT_EQ(desk.Dumped("afecIncludeItems", "Text"), "Every item with a reorder level");
    EXPECT_EQ(desk.Dumped("afecRunDate", "Value"), "20260315");
    EXPECT_EQ(desk.Dumped("afecDocumentType", "Text"), "Purchase Order");
    EXPECT_EQ(desk.Dumped("cmdCriteria", "ToolTipText"), "INACTIVE = 0") << desk.Out();
    // Create asks nothing (the opened worksheet is unchanged) and orders every ticked row.
    EXPECT_FALSE(desk.Printed("Save it first?")) << desk.Out();
    int ordered = 0;
    for (const std::string& row : loaded) {
        std::vector<std::string> cells;
        for (size_t from = 0, bar; (bar = row.find('|', from)) != std::string::npos; from = bar + 1)
            cells.push_back(row.substr(from, bar - from));
        if (cells.size() > kQtyOrderedCell && cells[kIncludeCell] == "Yes" &&
            cells[kQtyOrderedCell] != "0")
            ++ordered;
    }
    ASSERT_GT(ordered, 0) << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM POPORL"),
              std::to_string(linesBefore + ordered) + "\n");
}

// A quantity and a vendor edited in the grid are saved, opened again and ordered as edited.
TEST_F(ReorderWorksheetTest, EditedQuantityAndVendorComeBackAndAreOrdered) {
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "grid-set agItems 20 0 25\n"
                       "grid-set agItems 8 1 V2000\n"
                       "dump agItems\n"
                       "file \"" +
                       Saved() +
                       "\"\n"
                       "menu mnuFile_Save\n"
                       "menu mnuFile_ResetDefaults\n"
                       "file \"" +
                       Saved() +
                       "\"\n"
                       "menu mnuFile_Open\n"
                       "dump agItems\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    const std::vector<std::string> edited = GridRows(0);
    ASSERT_GT(edited.size(), 2u) << desk.Out();
    EXPECT_NE(edited[0].find("|FG-10007|"), std::string::npos) << edited[0];
    EXPECT_NE(edited[0].find("|25|"), std::string::npos) << edited[0];
    EXPECT_NE(edited[1].find("|FG-10011|"), std::string::npos) << edited[1];
    EXPECT_NE(edited[1].find("|V2000|"), std::string::npos) << edited[1];
    EXPECT_EQ(WithoutPickingSequence(GridRows(1)), WithoutPickingSequence(edited));
    EXPECT_TRUE(desk.Printed("One requisition was created.")) << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT ITEMNO, LOCATION, VDCODE, OQORDERED FROM PORQNL WHERE ITEMNO IN "
                       "('FG-10007', 'FG-10011') AND LOCATION = "
                       "(CASE ITEMNO WHEN 'FG-10007' THEN 'WH2' ELSE 'WH1' END) ORDER BY ITEMNO"),
              "FG-10007|WH2|V1000|25\nFG-10011|WH1|V2000|" + QuantityOrdered(edited[1]) + "\n");
}

// A workbook written by another spreadsheet program: headers in other letter case, a column of
// no grid column, a row without vendor and quantity, dates as that program stores them.
TEST_F(ReorderWorksheetTest, AnotherProgramsWorkbookOpens) {
    ASSERT_EQ(desk.Run("file \"" + Fixture("reorder.xlsx") +
                       "\"\n"
                       "menu mnuFile_Open\n"
                       "dump agItems\n"
                       "dump lblRecordsSelected\n"
                       "dump afecDocumentType\n"
                       "dump afecRunDate\n"
                       "dump afeItemTo(0)\n"
                       "grid-click agItems 2 1\n"
                       "dump lblRecordsSelected\n"
                       "grid-click agItems 2 1\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    const std::vector<std::string> rows = GridRows(0);
    ASSERT_EQ(rows.size(), 3u) << desk.Out();
    EXPECT_NE(rows[0].find("|1|Yes|||RM-10001|Steel Bracket|WH1|V1000|N-RM-10001|"),
              std::string::npos)
        << rows[0];
    EXPECT_NE(rows[1].find("|2|No|||FG-10011|Compact Shelf|WH2|V2000|H-FG-10011|"),
              std::string::npos)
        << rows[1];
    // The blank vendor is the item's own; its quantity is the calculated one.
    EXPECT_NE(rows[2].find("|3|Yes|||FG-10015|Cordless Drill|WH1|V1000|N-FG-10015|"),
              std::string::npos)
        << rows[2];
    // The ticked rows are counted by the grid's own ticks: ticking one more counts one more.
    const auto counts = desk.Lines(R"j("control":"lblRecordsSelected")j");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_NE(counts[0].find("2 I/C Items selected"), std::string::npos) << counts[0];
    EXPECT_NE(counts[1].find("3 I/C Items selected"), std::string::npos) << counts[1];
    EXPECT_EQ(desk.Dumped("afecDocumentType", "Text"), "Purchase Order");
    EXPECT_EQ(desk.Dumped("afecRunDate", "Value"), "20260315");
    EXPECT_EQ(desk.Dumped("afeItemTo(0)", "Text"), "FG-10020");
    EXPECT_TRUE(desk.Printed("One purchase order was created.")) << desk.Out();
    // The typed quantity of the first row, the calculated one of the third; the unticked row
    // is not ordered.
    EXPECT_EQ(desk.Sql("SELECT ITEMNO, LOCATION, OQORDERED FROM POPORL WHERE PORHSEQ = "
                       "(SELECT MAX(PORHSEQ) FROM POPORH1) ORDER BY ITEMNO"),
              "FG-10015|WH1|72\nRM-10001|WH1|5\n");
}

// A workbook the screen cannot use names every refused row, option and criterion, and leaves
// the rows, ticks and choices on the screen as they were.
TEST_F(ReorderWorksheetTest, AnUnusableWorkbookChangesNothing) {
    const struct {
        const char* file;
        std::vector<std::string> messages;
    } cases[] = {
        {"reorder-refused.xlsx",
         {"Sheet Items, row 3: Item Number XX-99999 does not exist.",
          "Sheet Items, row 4: Item Number FG-10019 is inactive.",
          "Sheet Items, row 5: Location WH3 does not exist.",
          "Sheet Items, row 6: Vendor Number V3000 is not a vendor of item RM-10001.",
          "Sheet Items, row 7: Vendor Item Number: vendor V1000 has no such number for item "
          "RM-10001.",
          "Sheet Items, row 8: Quantity Ordered -3 is not a quantity that can be ordered.",
          "Sheet Items, row 9: Quantity Ordered many is not a quantity that can be ordered.",
          R"(Sheet Options, row 3: Include Items: \"Some items\" is not one of its values.)",
          R"(Sheet Options, row 6: Document Type: \"Invoice\" is not one of its values.)",
          "Sheet Options, row 2: ", "was not opened; nothing was changed."}},
        {"dates1904.xlsx", {R"(has no sheet named \"Items\".)"}},
        {"orders.xlsx", {R"(the sheet \"Items\" has no column of the worksheet.)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(desk.Run("set afecDocumentType Purchase Order\n"
                           "click cmdLoad\n"
                           "grid-click agItems 2 0\n"
                           "dump agItems\n"
                           "dump lblRecordsSelected\n"
                           "answer no\n"
                           "file \"" +
                           Fixture(c.file) +
                           "\"\n"
                           "menu mnuFile_Open\n"
                           "dump agItems\n"
                           "dump lblRecordsSelected\n"
                           "dump afecDocumentType\n"),
                  0)
            << desk.Out();
        for (const std::string& message : c.messages)
            EXPECT_TRUE(desk.Printed(message)) << message << "\n" << desk.Out();
        ASSERT_FALSE(GridRows(0).empty());
        EXPECT_EQ(GridRows(1), GridRows(0));
        const auto counts = desk.Lines(R"j("control":"lblRecordsSelected")j");
        ASSERT_EQ(counts.size(), 2u);
        EXPECT_EQ(counts[1], counts[0]);
        EXPECT_EQ(desk.Dumped("afecDocumentType", "Text"), "Purchase Order");
    }
}

// Opened rows are checked as their cells typed into the grid are: a row at a location made
// inactive since the save is refused; a vendor put on hold stays, as Load lists it.
TEST_F(ReorderWorksheetTest, OpenedRowsAreCheckedAsTheirTypedCells) {
    const std::string open = "file \"" + Saved() + "\"\nmenu mnuFile_Open\ndump agItems\n";
    ASSERT_EQ(desk.Run("click cmdLoad\nfile \"" + Saved() + "\"\nmenu mnuFile_Save\n"), 0)
        << desk.Out();
    ASSERT_EQ(desk.Sql("UPDATE APVEN SET SWHOLD = 1 WHERE VENDORID = 'V1000';"), "");
    ASSERT_EQ(desk.Run(open), 0) << desk.Out();
    const std::vector<std::string> rows = GridRows(0);
    ASSERT_GT(rows.size(), 2u) << desk.Out();
    EXPECT_NE(rows[0].find("|FG-10007|Cordless Bracket|WH2|V1000|"), std::string::npos) << rows[0];

    ASSERT_EQ(desk.Sql("UPDATE ICLOC SET INACTIVE = 1 WHERE LOCATION = 'WH2';"), "");
    ASSERT_EQ(desk.Run(open), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed("Sheet Items, row 2: Location WH2 is inactive.")) << desk.Out();
    EXPECT_TRUE(desk.Printed("was not opened; nothing was changed.")) << desk.Out();
    EXPECT_TRUE(GridRows(0).empty()) << desk.Out();
}

// The save question (Yes, No, Cancel) before each action that would replace unsaved rows.
TEST_F(ReorderWorksheetTest, TheSaveQuestionGuardsEveryActionThatReplacesRows) {
    const struct {
        const char* name;
        std::string actions;
        std::vector<std::string> shown;
        std::vector<std::string> notShown;
    } cases[] = {
        {"ResetDefaultsCancelled",
         "answer cancel\nmenu popmnuFile_ResetDefaults\ndump agItems\n",
         {R"j("Rows":"9")j"},
         {R"j("control":"mnuFile_ResetDefaults_Click"})j"}},
        {"LoadCancelled",
         "answer cancel\nclick cmdLoad\ndump agItems\n",
         {R"j("Rows":"9")j"},
         {"FileDialogShown"}},
        {"OpenCancelled", "answer cancel\nmenu mnuFile_Open\n", {}, {"FileDialogShown"}},
        {"CloseCancelled",
         "answer cancel\nclose\ndump agItems\n",
         {R"j({"type":"close","allowed":false})j", R"j("Rows":"9")j"},
         {}},
        {"CloseWithoutSaving", "answer no\nclose\n", {R"j({"type":"close","allowed":true})j"}, {}},
        {"CloseAfterSaving",
         "answer yes\nfile \"SAVED\"\nclose\n",
         {R"j("event":"FileDialogShown","save":true)j", "saved to SAVED",
          R"j({"type":"close","allowed":true})j"},
         {}},
        {"SaveDialogCancelledKeepsTheScreenOpen",
         "answer yes\nfile\nclose\n",
         {R"j({"type":"close","allowed":false})j"},
         {"saved to"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string actions = c.actions;
        for (size_t at; (at = actions.find("SAVED")) != std::string::npos;)
            actions.replace(at, 5, Saved());
        desk.Run("click cmdLoad\n" + actions);
        EXPECT_TRUE(desk.Printed("The worksheet has changed. Save it first?")) << desk.Out();
        for (std::string text : c.shown) {
            for (size_t at; (at = text.find("SAVED")) != std::string::npos;)
                text.replace(at, 5, Saved());
            EXPECT_TRUE(desk.Printed(text)) << text << "\n" << desk.Out();
        }
        for (const std::string& text : c.notShown)
            EXPECT_FALSE(desk.Printed(text)) << text << "\n" << desk.Out();
    }
}

// With the spreadsheet application Open and Save show, and a saved worksheet closes without a
// question; without it the screen says so as it opens, offers neither Open nor Save, and never
// asks the save question.
TEST_F(ReorderWorksheetTest, WithoutTheSpreadsheetApplicationThereIsNoWorksheet) {
    ASSERT_EQ(desk.Run("dump mnuFile_Open\ndump mnuFile_Save\nclick cmdLoad\nfile \"" + Saved() +
                       "\"\nmenu popmnuFile_Save\nclose\n"),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Dumped("mnuFile_Open", "Visible"), "True");
    EXPECT_EQ(desk.Dumped("mnuFile_Open", "Caption"), "&Open...");
    EXPECT_EQ(desk.Dumped("mnuFile_Save", "Caption"), "&Save");
    EXPECT_FALSE(desk.Printed("needs a spreadsheet engine")) << desk.Out();
    EXPECT_TRUE(desk.Printed("saved to " + Saved())) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j({"type":"close","allowed":true})j")) << desk.Out();
    EXPECT_FALSE(desk.Printed("Save it first?")) << desk.Out();

    platform::os::Registry registry(platform::os::Registry::InstallationFile(desk.Demo().Root()));
    ASSERT_EQ(registry.DeleteKey(platform::os::HKEY_LOCAL_MACHINE,
                                 "SOFTWARE\\Classes\\Excel.Application\\CurVer"),
              platform::os::ERROR_SUCCESS);
    ASSERT_EQ(desk.Run("dump mnuFile_Open\ndump popmnuFile_Save\nclick cmdLoad\nclick cmdLoad\n"
                       "menu mnuFile_ResetDefaults\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("Q/Z Stock Reorder needs a spreadsheet engine")) << desk.Out();
    EXPECT_EQ(desk.Dumped("mnuFile_Open", "Visible"), "False");
    EXPECT_EQ(desk.Dumped("popmnuFile_Save", "Visible"), "False");
    EXPECT_FALSE(desk.Printed("Save it first?")) << desk.Out();
}

}  // namespace
}  // namespace reorderworksheet
