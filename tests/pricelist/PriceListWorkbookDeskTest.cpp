// The price list's workbook through qzdesk: saved, opened again, and a workbook that cannot be
// opened, or an open the user stops, leaves the list as it was.

#include <gtest/gtest.h>

#include <string>

#include "PriceListScripts.h"
#include "platform/office/Workbook.h"
#include "platform/office/XlsxReader.h"
#include "platform/office/XlsxWriter.h"
#include "testsupport/ScreenDeskRun.h"

namespace pricelistdesk {
namespace {

using testsupport::ScreenDeskRun;

const char* const kLoad = pricelisttest::kLoadThreeItems;

class PriceListWorkbookDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    std::string Path(const std::string& name) const { return desk.Demo().Root() + "/" + name; }
    // A workbook of one sheet whose first cell holds `header`.
    std::string Workbook(const std::string& sheetName, const std::string& header) {
        platform::office::Workbook workbook;
        auto& sheet = workbook.AddSheet(sheetName);
        sheet.SetValue(1, 1, platform::office::CellValue::FromText(header));
        sheet.SetValue(2, 1, platform::office::CellValue::FromText("RM-10001"));
        const std::string path = Path(sheetName + ".xlsx");
        platform::office::XlsxWriter().Write(workbook, path);
        return path;
    }
    // The grid's rows of its last dump.
    std::string Rows() { return desk.Lines(R"j("control":"agItems")j").back(); }

    ScreenDeskRun desk{"QZ6103"};
};

// Save writes the list; Reset Defaults empties the screen; Open brings back the rows, the
// header and the selection.
TEST_F(PriceListWorkbookDeskTest, SaveAndOpenGiveBackTheList) {
    const std::string path = Path("prices.xlsx");
    ASSERT_EQ(desk.Run(std::string(kLoad) +
                       "grid-set agItems 8 1 300.5\n"
                       "file " +
                       path +
                       "\n"
                       "click APP_Save_Button\n"
                       "menu mnuFile_ResetDefaults\n"
                       "dump agItems\n"
                       "file " +
                       path +
                       "\n"
                       "click cmdOpen\n"
                       "dump agItems\n"
                       "dump afecCustomer\n"
                       "dump afecIncludeUnits\n"
                       "dump afeItemTo(0)\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Rows":"0")j")) << desk.Out();
    const std::string rows = Rows();
    EXPECT_NE(rows.find(R"j("Rows":"3")j"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|FG-10004|Copper Cable|||Pair|300.50|No||"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|Each|190.77|Yes|01/01/2026|12/31/2026"), std::string::npos) << rows;
    EXPECT_TRUE(
        desk.Printed(R"j("Name":"afecCustomer","Caption":"Customer Number","Text":"C00001")j"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Text":"Stocking unit only")j")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Name":"afeItemTo","Index":"0","Text":"FG-10006")j"))
        << desk.Out();
}

// A workbook without the "Items" sheet, or whose first row names no column, is refused before
// anything is reset: the rows and the header stay.
TEST_F(PriceListWorkbookDeskTest, AnUnusableWorkbookLeavesTheListAsItWas) {
    const std::string noItems = Workbook("Other", "ITEMNO");
    const std::string noColumn = Workbook("Items", "NOTACOLUMN");
    ASSERT_EQ(desk.Run(std::string(kLoad) + "file " + noItems + "\nclick cmdOpen\n" + "file " +
                       noColumn + "\nclick cmdOpen\n" + "dump agItems\ndump afecCustomer\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("has no sheet named Items.")) << desk.Out();
    EXPECT_TRUE(desk.Printed("names no column of the price list")) << desk.Out();
    EXPECT_FALSE(desk.Printed("mnuFile_ResetDefaults_Click")) << desk.Out();
    EXPECT_NE(Rows().find(R"j("Rows":"3")j"), std::string::npos) << Rows();
    EXPECT_TRUE(
        desk.Printed(R"j("Name":"afecCustomer","Caption":"Customer Number","Text":"C00001")j"))
        << desk.Out();
}

// Cancel to the save question that Open asks stops the open: the changed rows stay.
TEST_F(PriceListWorkbookDeskTest, CancellingTheSaveQuestionStopsTheOpen) {
    const std::string path = Path("prices.xlsx");
    ASSERT_EQ(desk.Run(std::string(kLoad) + "file " + path +
                       "\n"
                       "click APP_Save_Button\n"
                       "grid-key agItems 3 0 45\n"
                       "grid-set agItems 3 3 RM-10001\n"
                       "grid-click agItems 9 0\n"
                       "answer cancel\n"
                       "file " +
                       path +
                       "\n"
                       "click cmdOpen\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("text":"The price list has changed. Save it first?")j"))
        << desk.Out();
    EXPECT_NE(Rows().find(R"j("Rows":"4")j"), std::string::npos) << Rows();
    // The contract of the first row, switched off by the click, stays off.
    EXPECT_NE(
        Rows().find(
            R"j("Row0":"|1|No|FG-10003|Compact Sprinkler|C1-3|Our Compact Sprinkler|Each|190.77|No||")j"),
        std::string::npos)
        << Rows();
}

// With multicurrency receivables the header shows the customer's currency, and the saved
// workbook's "Customer" sheet names it with its description on its own row.
TEST_F(PriceListWorkbookDeskTest, TheCustomersCurrencyIsShownAndSaved) {
    ASSERT_EQ(desk.Sql("UPDATE AROPT1 SET SWMULTCURN=1;"
                       "UPDATE ARCUS SET CODECURN='CAD' WHERE IDCUST='C00001';"),
              "");
    const std::string path = Path("currency.xlsx");
    ASSERT_EQ(desk.Run(std::string(kLoad) + "dump afecCurrency\nfile " + path +
                       "\nclick APP_Save_Button\n"),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Dumped("afecCurrency", "Text"), "CAD") << desk.Out();
    EXPECT_EQ(desk.Dumped("afecCurrency", "Visible"), "True") << desk.Out();
    const platform::office::Workbook workbook = platform::office::XlsxReader().Read(path);
    const platform::office::Worksheet* customer = workbook.FindSheet("Customer");
    ASSERT_NE(customer, nullptr);
    const auto text = [&](int row, int column) {
        const auto& value = customer->Value(row, column);
        return value.IsEmpty() ? std::string() : value.AsText();
    };
    EXPECT_EQ(text(3, 1), "Currency Code");
    EXPECT_EQ(text(3, 2), "CAD");
    EXPECT_EQ(text(3, 3), "Canadian Dollar");
    EXPECT_EQ(text(4, 1), "Price List Code");
}

// The demo script prices three items, edits two and prices them again on the wholesale list.
TEST_F(PriceListWorkbookDeskTest, DemoScriptPricesEditsAndRefreshes) {
    const std::string script = testsupport::DemoScriptText("pricelist");
    ASSERT_FALSE(script.empty()) << "no demo script";
    ASSERT_EQ(desk.Run(script), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed("|FG-10004|Copper Cable|||Case|3,823.92|No||")) << desk.Out();
    EXPECT_TRUE(desk.Printed("|FG-10006|Deluxe Toolbox|||Pair|300.50|No||")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("text":"Refresh finished.")j")) << desk.Out();
    EXPECT_TRUE(
        desk.Printed("|FG-10003|Compact Sprinkler|C1-3|Our Compact Sprinkler|Each|324.309|No||"))
        << desk.Out();
}

// Order transaction inquiry alone is enough to open the screen; the screen's own right is not.
TEST_F(PriceListWorkbookDeskTest, TheOrderInquiryRightOpensTheScreen) {
    EXPECT_EQ(desk.Run("dump afecCustomer\n", "VIEWER"), 0) << desk.Out();
    EXPECT_EQ(desk.Run("dump afecCustomer\n", "APPR"), 1) << desk.Out();
}

// A customer number holding a quote and a backslash still finds its contract: the values are
// bound to the contract query, never pasted into it or passed through the formatter.
TEST_F(PriceListWorkbookDeskTest, AQuoteAndABackslashStillFindTheContract) {
    desk.Sql(
        "CREATE TEMP TABLE c AS SELECT * FROM ARCUS WHERE IDCUST = 'C00001';"
        "UPDATE c SET IDCUST = 'O''B\\Q';"
        "INSERT INTO ARCUS SELECT * FROM c;"
        "CREATE TEMP TABLE p AS SELECT * FROM ICCUPR WHERE CUSTNO = 'C00001' AND ITEMNO = "
        "'FG-10003';"
        "UPDATE p SET CUSTNO = 'O''B\\Q';"
        "INSERT INTO ICCUPR SELECT * FROM p;");
    ASSERT_EQ(desk.Sql("SELECT COUNT(*) FROM ICCUPR WHERE CUSTNO = 'O''B\\Q';"), "1\n");
    ASSERT_EQ(desk.Run("set afecCustomer O'B\\Q\n"
                       "set cboItem(0) Item Number\n"
                       "set afeItemFrom(0) FG-10003\n"
                       "set afeItemTo(0) FG-10003\n"
                       "set afecIncludeUnits Stocking unit only\n"
                       "click cmdLoad\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("|FG-10003|Compact Sprinkler|||Each|190.77|Yes|01/01/2026|12/31/2026"))
        << desk.Out();
}

}  // namespace
}  // namespace pricelistdesk
