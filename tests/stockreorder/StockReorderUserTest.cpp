// Stock Reorder as a user at the desktop drives it: every control the user can reach, through
// the qzdesk program itself on a copy of the demo installation, and the documents it wrote.

#include <sstream>

#include "platform/os/Registry.h"
#include "testsupport/ControlCases.h"
#include "testsupport/ScreenDeskRun.h"

namespace reorderdesk {
namespace {

constexpr const char* kScreen = "QZ6102";

class StockReorderUserTest : public testsupport::ControlCaseTest {};

// The installation without the spreadsheet application (as its uninstaller leaves it).
void RemoveSpreadsheetApplication(const testsupport::DemoCopy& demo) {
    platform::os::Registry registry(platform::os::Registry::InstallationFile(demo.Root()));
    ASSERT_EQ(registry.DeleteKey(platform::os::HKEY_LOCAL_MACHINE,
                                 "SOFTWARE\\Classes\\Excel.Application\\CurVer"),
              platform::os::ERROR_SUCCESS);
}

TEST_P(StockReorderUserTest, ShowsTheUserWhatTheControlDid) { PlayOn(kScreen); }

const testsupport::ControlCase kCases[] = {
    // The screen as it opens: the selection, the options and the buttons that wait for rows.
    {"Surface",
     "dump\n",
     {R"j({"type":"dump","form":"AccpacQZ6102UICtrl")j",
      R"j({"kind":"ComboBox","name":"cboItem(6)")j",
      R"j({"kind":"AccpacFieldEditControl","name":"afecVendorType","caption":"Vendor Type","visible":true,"enabled":true})j",
      R"j({"kind":"CheckBox","name":"chkCreateSepRqns","caption":"Create one requisition per vendor","visible":true)j",
      R"j({"kind":"CommandButton","name":"cmdProcess","caption":"Create Requisition","visible":true,"enabled":false})j",
      R"j({"kind":"Menu","name":"mnuFile_Settings","caption":"&Settings...","visible":true)j",
      R"j({"kind":"Menu","name":"mnuFile_LogFiles","caption":"","visible":false)j"},
     {"needs a spreadsheet engine", R"j("type":"msgbox")j"}},
    // The five Select-By fields; choosing one shows the row's From and To, (None) hides them.
    testsupport::SelectByRowsCase(
        {"Item Number", "Category", "Account Set", "Location", "Vendor Number"}),
    // An item range lists only its items; a location range only its location.
    {"ItemAndLocationRanges",
     "set cboItem(0) Item Number\n"
     "set afeItemFrom(0) FG-10005\n"
     "set afeItemTo(0) FG-10011\n"
     "set cboItem(1) Location\n"
     "set afeItemFrom(1) WH1\n"
     "set afeItemTo(1) WH1\n"
     "click cmdLoad\n"
     "dump agItems\n",
     {R"j("Rows":"1")j", R"j("Row0":"|1|Yes|||FG-10011|)j",
      R"j("Columns":"|Row|Include|Requisition Number|)j"},
     {"|WH2|", "|FG-10001", "|FG-10017"}},
    // The item optional fields are active: with no Select-By row chosen every reorder row
    // is listed; a Colour range lists only the items of that colour.
    {"NoRangeListsEveryRow",
     "click cmdLoad\n"
     "dump agItems\n",
     {R"j("Rows":"9")j", "|FG-10007|", "|FG-10011|"},
     {R"j("type":"msgbox")j"}},
    {"ColourRange",
     "set cboItem(0) Colour\n"
     "set afeItemFrom(0) RED\n"
     "set afeItemTo(0) RED\n"
     "click cmdLoad\n"
     "dump agItems\n",
     {R"j("Rows":"1")j", R"j("Row0":"|1|Yes|||FG-10007|Cordless Bracket|WH2|)j"},
     {"|FG-10011|", R"j("type":"msgbox")j"}},
    // A vendor range, and the finder of a Select-By row.
    {"VendorRangeAndFinder",
     "set cboItem(0) Vendor Number\n"
     "pick\n"
     "finder afeItemFrom(0)\n"
     "set afeItemFrom(0) V2000\n"
     "set afeItemTo(0) V2000\n"
     "click cmdLoad\n"
     "dump agItems\n",
     {R"j("event":"FinderShown","view":"AP0015")j", R"j("Rows":"0")j"},
     {"|V1000|"}},
    // Additional Criteria: a refused text, then an accepted one that the next Load applies;
    // Cancel keeps it.
    {"Criteria",
     "form frmCriteria\n"
     "  dump\n"
     "  set txtCriteria ((\n"
     "  click cmdOK\n"
     "  set txtCriteria CATEGORY = \"RAW\"\n"
     "  click cmdOK\n"
     "end\n"
     "click cmdCriteria\n"
     "dump cmdCriteria\n"
     "form frmCriteria\n"
     "  click cmdCancel\n"
     "end\n"
     "click cmdCriteria\n"
     "click cmdLoad\n"
     "dump agItems\n",
     {"Filter error", R"j("control":"cmdCriteria_Click")j",
      R"j("ToolTipText":"CATEGORY = \"RAW\"")j", R"j("Row0":"|1|Yes|||RM-)j"},
     {"|FG-"}},
    // Options: the document type names the Create button and hides the per-vendor box; the
    // vendor type and include items change what Load lists.
    {"Options",
     "set afecDocumentType Purchase Order\n"
     "dump cmdProcess\n"
     "dump chkCreateSepRqns\n"
     "set afecDocumentType Requisition\n"
     "click chkCreateSepRqns\n"
     "set afecVendorType Vendor Type 2\n"
     "set afecIncludeItems Every item with a reorder level\n"
     "set afecRunDate 20260315\n"
     "click cmdLoad\n"
     "dump lblRecordsSelected\n"
     "dump cmdProcess\n",
     {R"j("Caption":"Create Purchase Order")j", R"j("Name":"chkCreateSepRqns","Caption":)j",
      R"j("Caption":"10 I/C Items selected")j",
      R"j("Caption":"Create Requisition","Text":"","Enabled":"True")j"}},
    // The Run Date box shows its date as the grids show dates, typed either way.
    {"RunDateShownAsADate",
     "set afecRunDate 20260315\n"
     "dump afecRunDate\n"
     "set afecRunDate 03/16/2026\n"
     "dump afecRunDate\n",
     {R"j("Name":"afecRunDate","Caption":"Run Date","Text":"03/15/2026")j",
      R"j("Name":"afecRunDate","Caption":"Run Date","Text":"03/16/2026")j"},
     {R"j("Text":"20260315")j"}},
    // Load with a blank Run Date is refused with a message and keeps the rows listed before.
    {"LoadWithBlankRunDate",
     "click cmdLoad\n"
     "set afecRunDate \"\"\n"
     "answer no\n"
     "click cmdLoad\n"
     "dump agItems\n",
     {R"j({"type":"msgbox","title":"Error","text":"Enter a run date: )j", R"j("Rows":"9")j"},
     {R"j("Rows":"0")j"}},
    // Ticks: a click on the Include cell, Select None and Select All.
    {"GridTicks",
     "click cmdLoad\n"
     "grid-click agItems 2 0\n"
     "dump lblRecordsSelected\n"
     "click cmdSelectNone\n"
     "dump lblRecordsSelected\n"
     "click cmdSelectAll\n"
     "dump lblRecordsSelected\n",
     {R"j("Caption":"8 I/C Items selected")j", R"j("control":"cmdSelectNone_Click")j",
      R"j("control":"cmdSelectAll_Click")j", R"j("Caption":"9 I/C Items selected")j"}},
    // Create with nothing ticked says so and writes nothing.
    {"CreateNothingTicked",
     "click cmdLoad\n"
     "click cmdSelectNone\n"
     "click cmdProcess\n",
     {"No rows are ticked."},
     {"was created"}},
    // A row that went into a document keeps its number and can no longer be ticked.
    {"ProcessedRowStaysUnticked",
     "click cmdLoad\n"
     "answer no\n"
     "click cmdProcess\n"
     "grid-click agItems 2 0\n"
     "dump agItems\n"
     "dump lblRecordsSelected\n",
     {"One requisition was created.", R"j("Row0":"|1|No|RQ000001|)j"},
     {R"j("Caption":"1 I/C Items selected")j"}},
    testsupport::CancelLoadCase(),
    // Settings: both number columns, the spreadsheet switch, Save; then Cancel from the popup.
    {"Settings",
     "form frmSettings\n"
     "  dump\n"
     "  click chkExcelIntegration\n"
     "  click chkDisplayBoth\n"
     "  click cmdSave\n"
     "end\n"
     "menu mnuFile_Settings\n"
     "form frmSettings\n"
     "  dump chkDisplayBoth\n"
     "  click cmdCancel\n"
     "end\n"
     "menu popmnuFile_Settings\n",
     {R"j({"type":"event","event":"FormShown","form":"frmSettings")j",
      R"j({"kind":"CheckBox","name":"chkExcelIntegration","caption":"Save and open worksheets as workbooks")j",
      R"j("Name":"chkDisplayBoth","Caption":"Show both the requisition and the purchase order number","Text":"","Value":"1")j",
      R"j("control":"mnuFile_Settings_Click")j"}},
    // Reset Defaults from the menu and the popup: options back to their first values.
    {"ResetDefaults",
     "set afecDocumentType Purchase Order\n"
     "set cboItem(0) Category\n"
     "menu mnuFile_ResetDefaults\n"
     "dump afecDocumentType\n"
     "dump cboItem(0)\n"
     "menu popmnuFile_ResetDefaults\n",
     {R"j("Name":"afecDocumentType","Caption":"Document Type","Text":"Requisition")j",
      R"j("Name":"cboItem","Index":"0","Text":"(None)")j",
      R"j("control":"mnuFile_ResetDefaults_Click")j"}},
    testsupport::MenusCase(),
    testsupport::CloseButtonCase(),
};

INSTANTIATE_TEST_SUITE_P(Controls, StockReorderUserTest, ::testing::ValuesIn(kCases),
                         testsupport::ControlCaseName);

// Create in each mode, then the documents as the company database holds them.
class StockReorderCreateTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), ""); }
    std::vector<std::string> Query(const std::string& sql) const { return desk.Demo().Query(sql); }
    // The lines of the printed output that hold `part`.
    std::vector<std::string> PrintedLines(const std::string& part) const {
        std::vector<std::string> lines;
        std::istringstream out(desk.Out());
        for (std::string line; std::getline(out, line);)
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }
    testsupport::ScreenDeskRun desk{kScreen};
};

// Each purchase order holds every row of its vendor, and a second Create writes nothing more.
TEST_F(StockReorderCreateTest, PurchaseOrdersAreWrittenWholeAndOnce) {
    const std::string linesBefore = desk.Sql("SELECT COUNT(*) FROM POPORL");
    ASSERT_EQ(desk.Run("set afecDocumentType Purchase Order\n"
                       "click cmdLoad\n"
                       "answer no\n"
                       "click cmdProcess\n"
                       "click cmdSelectAll\n"
                       "answer no\n"
                       "click cmdProcess\n"
                       "dump agItems\n"),
              0);
    EXPECT_TRUE(desk.Printed("No purchase order was created.")) << desk.Out();
    const int rows = std::stoi(desk.Dumped("agItems", "Rows"));
    ASSERT_GT(rows, 0) << desk.Out();
    // Every row is a line of the one order of its vendor, and every order has lines.
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM POPORL"),
              std::to_string(std::stoi(linesBefore) + rows) + "\n");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM POPORL l JOIN POPORH1 h ON h.PORHSEQ = l.PORHSEQ"),
              std::to_string(rows) + "\n");
    EXPECT_EQ(desk.Sql("SELECT VDCODE FROM POPORH1 GROUP BY VDCODE HAVING COUNT(*) > 1"), "");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM POPORH1 h WHERE NOT EXISTS "
                       "(SELECT 1 FROM POPORL l WHERE l.PORHSEQ = h.PORHSEQ)"),
              "0\n");
    for (int row = 0; row < rows; ++row) {
        const std::string cells = desk.Dumped("agItems", "Row" + std::to_string(row));
        EXPECT_NE(cells.find("|PO0"), std::string::npos) << cells;
    }
}

TEST_F(StockReorderCreateTest, OneRequisitionHoldsEveryTickedRow) {
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "grid-click agItems 2 0\n"
                       "answer no\n"
                       "click cmdProcess\n"
                       "dump agItems\n"),
              0);
    EXPECT_TRUE(desk.Printed("One requisition was created.")) << desk.Out();
    EXPECT_EQ(Query("SELECT RQNNUMBER FROM PORQNH"), std::vector<std::string>{"RQ000001"});
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PORQNL"), std::vector<std::string>{"8"});
    // The unticked row keeps no number; the others show the requisition's.
    EXPECT_TRUE(desk.Printed(R"j("Row0":"|1|No|||)j")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Row1":"|2|No|RQ000001|)j")) << desk.Out();
}

TEST_F(StockReorderCreateTest, OneRequisitionPerVendor) {
    ASSERT_EQ(desk.Run("set afecIncludeItems Every item with a reorder level\n"
                       "set afecVendorType Vendor Type 2\n"
                       "click chkCreateSepRqns\n"
                       "click cmdLoad\n"
                       "answer no\n"
                       "click cmdProcess\n"),
              0);
    const auto vendors = Query("SELECT DISTINCT VDCODE FROM PORQNL ORDER BY VDCODE");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PORQNH"),
              std::vector<std::string>{std::to_string(vendors.size())});
    for (const std::string& vendor : vendors) {
        EXPECT_EQ(
            Query("SELECT COUNT(DISTINCT RQNHSEQ) FROM PORQNL WHERE VDCODE = '" + vendor + "'"),
            std::vector<std::string>{"1"});
    }
    EXPECT_TRUE(desk.Printed("requisitions were created") ||
                desk.Printed("One requisition was created."))
        << desk.Out();
}

TEST_F(StockReorderCreateTest, PurchaseOrdersOnePerVendorAndTheOptionsStaySaved) {
    ASSERT_EQ(desk.Run("set afecDocumentType Purchase Order\n"
                       "click cmdLoad\n"
                       "answer no\n"
                       "click cmdProcess\n"),
              0);
    EXPECT_TRUE(desk.Printed("purchase order")) << desk.Out();
    const auto orders = Query("SELECT VDCODE FROM POPORH1 ORDER BY VDCODE");
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(Query("SELECT COUNT(DISTINCT VDCODE) FROM POPORH1"),
              std::vector<std::string>{std::to_string(orders.size())});
    EXPECT_EQ(Query("SELECT COUNT(*) FROM POPORL WHERE OQORDERED <= 0"),
              std::vector<std::string>{"0"});
    // The next opening shows the options of the last Load.
    ASSERT_EQ(desk.Run("dump afecDocumentType\ndump cmdProcess\n"), 0);
    EXPECT_EQ(desk.Dumped("afecDocumentType", "Text"), "Purchase Order") << desk.Out();
    EXPECT_EQ(desk.Dumped("cmdProcess", "Caption"), "Create Purchase Order") << desk.Out();
}

// Without the application the opening warns while the setting is on; switching it off warns no
// more, switching it on again warns at once.
TEST_F(StockReorderCreateTest, SwitchingTheSpreadsheetOnWithoutOneWarnsAtOnce) {
    RemoveSpreadsheetApplication(desk.Demo());
    ASSERT_EQ(desk.Run("form frmSettings\n"
                       "  click chkExcelIntegration\n"
                       "  click cmdSave\n"
                       "end\n"
                       "menu mnuFile_Settings\n"),
              0);
    EXPECT_EQ(desk.Lines("needs a spreadsheet engine").size(), 1u) << desk.Out();
    EXPECT_LT(desk.Out().find("needs a spreadsheet engine"), desk.Out().find("FormShown"));
    ASSERT_EQ(desk.Run("form frmSettings\n"
                       "  click chkExcelIntegration\n"
                       "  click cmdSave\n"
                       "end\n"
                       "menu mnuFile_Settings\n"),
              0);
    EXPECT_EQ(desk.Lines("needs a spreadsheet engine").size(), 1u) << desk.Out();
    EXPECT_GT(desk.Out().find("Q/Z Stock Reorder needs a spreadsheet engine"),
              desk.Out().find("FormShown"));
}

// The option fields take only the values of their lists: any other is refused with a message
// box naming the option and the option keeps its value.
TEST(StockReorderOptionsDeskTest, OptionsTakeOnlyTheValuesOfTheirLists) {
    ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
    testsupport::ScreenDeskRun desk(kScreen);
    const struct {
        const char* control;
        const char* caption;
        const char* value;
        const char* kept;
    } cases[] = {{"afecDocumentType", "Document Type", "5", "0"},
                 {"afecIncludeItems", "Include Items", "9", "0"},
                 {"afecVendorType", "Vendor Type", "99", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(desk.Run(std::string("set ") + c.control + " " + c.value + "\ndump " + c.control +
                           "\n"),
                  0)
            << desk.Out();
        EXPECT_TRUE(
            desk.Printed(std::string(c.caption) + ": " + c.value + " is not one of its values ("))
            << desk.Out();
        EXPECT_EQ(desk.Dumped(c.control, "Value"), c.kept) << desk.Out();
    }
}

}  // namespace
}  // namespace reorderdesk
