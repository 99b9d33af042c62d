// Delete Orders through qzdesk as a user runs it, with the orders read back from the company
// database by the stock sqlite3 program.

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/os/ProfileStrings.h"
#include "testsupport/ListWorkbook.h"
#include "testsupport/OtherDesk.h"
#include "testsupport/ScreenDeskRun.h"

namespace deleteordersdesk {
namespace {

using testsupport::ScreenDeskRun;

// The grid row (from 0) that shows the order, as the dump prints it (the number filled with
// blanks); -1 when none does.
int RowOf(const std::string& out, const std::string& order) {
    const size_t at = out.find("|" + order + " ");
    if (at == std::string::npos) return -1;
    const size_t key = out.rfind("\"Row", at);
    return std::stoi(out.substr(key + 4));
}

// The demo orders left, in order.
const char* const kOrdersLeft =
    "SELECT group_concat(ORDNUMBER) FROM (SELECT ORDNUMBER FROM OEORDH WHERE ORDNUMBER LIKE "
    "'ORDX%' ORDER BY ORDNUMBER);";

// The session date (the computer's) less that many months, as a date edit's value.
std::string MonthsBeforeToday(int months) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const platform::Date today =
        platform::MakeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return std::to_string(platform::AddMonths(today, -months));
}

class DeleteOrdersDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    // The records of an order in its tables, as "table:count" joined by blanks.
    std::string Records(const std::string& key) {
        std::string counts;
        for (const char* table : {"OEORDH", "OEORDD", "OEORDHO", "OEORDDO", "OECOIN"}) {
            std::string count =
                desk.Sql(std::string("SELECT COUNT(*) FROM ") + table + " WHERE ORDUNIQ = " + key);
            count.pop_back();
            counts += std::string(table) + ":" + count + " ";
        }
        return counts;
    }
    // A workbook of one sheet: the header, then one cell a row ("" leaves the row blank).
    std::string Workbook(const std::string& header, const std::vector<std::string>& cells) {
        return testsupport::WriteListWorkbook(desk.Demo().Root() + "/orders.xlsx", "Orders", header,
                                              cells);
    }
    std::string LogText() { return desk.Demo().LogText(); }
    ScreenDeskRun desk{"QZ6107"};
};

// The demo script keeps the first listed order and deletes the other two; sqlite3 finds exactly
// those two gone.
TEST_F(DeleteOrdersDeskTest, DemoScriptDeletesTheOrdersLeftTicked) {
    const std::string script = testsupport::DemoScriptText("deleteorders");
    ASSERT_FALSE(script.empty()) << "no demo script";
    ASSERT_EQ(desk.Run(script), 0) << desk.Out();
    EXPECT_FALSE(desk.Printed("\"type\":\"error\"")) << desk.Out();
    EXPECT_EQ(desk.Dumped("agOrders", "Rows"), "1") << desk.Out();
    EXPECT_EQ(desk.Sql("SELECT ORDNUMBER FROM OEORDH WHERE ORDNUMBER LIKE 'ORDX%' ORDER BY 1;"),
              "ORDX00001\nORDX00004\nORDX00005\nORDX00006\n");
}

// Load lists the unshipped orders that are not quotes; Process deletes exactly the ticked
// ones with all their records, gives back what their lines committed and loads again.
TEST_F(DeleteOrdersDeskTest, ProcessDeletesTheTickedOrdersAndLoadsAgain) {
    ASSERT_EQ(desk.Run("click cmdLoad\ndump agOrders\n"), 0) << desk.Out();
    const std::string listed = desk.Out();
    const int first = RowOf(listed, "ORDX00001");
    const int second = RowOf(listed, "ORDX00002");
    ASSERT_GE(first, 0) << listed;
    ASSERT_GE(second, 0) << listed;
    EXPECT_GE(RowOf(listed, "ORDX00003"), 0) << listed;
    for (const char* never : {"ORDX00004", "ORDX00005"})
        EXPECT_EQ(RowOf(listed, never), -1) << never << "\n" << listed;

    const std::string uniq = desk.Sql("SELECT ORDUNIQ FROM OEORDH WHERE ORDNUMBER = 'ORDX00001';");
    ASSERT_FALSE(uniq.empty());
    const std::string key = uniq.substr(0, uniq.size() - 1);
    // The stock records of the first order's lines: what they commit now, and less what the
    // two orders' lines commit there.
    std::string pairs = desk.Sql(
        "SELECT group_concat(quote(ITEM || '|' || LOCATION)) FROM OEORDD "
        "WHERE ORDUNIQ = " +
        key + ";");
    pairs.pop_back();
    const std::string stock = " FROM ICILOC WHERE ITEMNO || '|' || LOCATION IN (" + pairs + ");";
    const std::string committed = "SELECT SUM(QTYCOMMIT)" + stock;
    const std::string givenBack = desk.Sql(
        "SELECT (SELECT SUM(QTYCOMMIT)" + stock.substr(0, stock.size() - 1) +
        ") - (SELECT SUM(d.QTYCOMMIT) FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ WHERE "
        "h.ORDNUMBER IN ('ORDX00001', 'ORDX00002') AND d.ITEM || '|' || d.LOCATION IN (" +
        pairs + "));");
    ASSERT_NE(desk.Sql(committed), givenBack);

    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "click cmdSelectNone\n"
                       "grid-click agOrders 2 " +
                       std::to_string(first) + "\n" + "grid-click agOrders 2 " +
                       std::to_string(second) + "\n" +
                       "answer yes\n"
                       "click cmdProcess\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(
        R"j("event":"AfterCtlClick","form":"AccpacQZ6107UICtrl","control":"cmdProcess_Click")j"))
        << desk.Out();
    EXPECT_EQ(desk.Sql(kOrdersLeft), "ORDX00003,ORDX00004,ORDX00005,ORDX00006\n");
    for (const char* table : {"OEORDD", "OEORDHO", "OEORDDO", "OECOIN"})
        EXPECT_EQ(desk.Sql(std::string("SELECT COUNT(*) FROM ") + table +
                           " WHERE ORDUNIQ = " + key + ";"),
                  "0\n")
            << table;
    EXPECT_EQ(desk.Sql(committed), givenBack);
    // The reload lists the order left and neither deleted one.
    EXPECT_FALSE(desk.Printed("|ORDX00001 ")) << desk.Out();
    EXPECT_TRUE(desk.Printed("|ORDX00003 ")) << desk.Out();
    std::string log;
    for (const std::string& line : desk.Demo().LogLines()) log += line + "\n";
    EXPECT_NE(log.find("ORDX00002"), std::string::npos) << log;
}

// Loaded rows start ticked: Process straight after Load, on Yes, deletes every listed order
// and no other.
TEST_F(DeleteOrdersDeskTest, LoadedRowsStartTickedAndProcessDeletesThemAll) {
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "dump agOrders\n"
                       "answer yes\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("|Yes|ORDX00001 ")) << desk.Out();
    EXPECT_FALSE(desk.Printed("|No|ORDX")) << desk.Out();
    std::string kept;
    for (const char* order :
         {"ORDX00001", "ORDX00002", "ORDX00003", "ORDX00004", "ORDX00005", "ORDX00006"})
        if (!desk.Printed(std::string("|Yes|") + order + " ")) kept += std::string(order) + ",";
    kept.pop_back();
    EXPECT_EQ(desk.Sql(kOrdersLeft), kept + "\n");
}

// Without the right to change orders the screen never opens.
TEST_F(DeleteOrdersDeskTest, UserWhoMayNotChangeOrdersNeverGetsTheScreen) {
    EXPECT_EQ(desk.Run("dump cmdLoad\n", "VIEWER"), 1) << desk.Out();
    EXPECT_TRUE(
        desk.Printed("You have no right to change the documents Q/Z Delete Orders works on."))
        << desk.Out();
}

// The Delete key on a row, answered Yes: the row's order goes with every record of it, the row
// leaves the grid and nothing is logged.
TEST_F(DeleteOrdersDeskTest, DeleteKeyDeletesTheRowsOrderWithoutALogLine) {
    ASSERT_EQ(Records("9000001"), "OEORDH:1 OEORDD:2 OEORDHO:1 OEORDDO:1 OECOIN:2 ");
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "answer yes\n"
                       "grid-key agOrders 3 0 46\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(
        R"j("text":"Delete Order Number ORDX00001?","icon":"Question","buttons":"YesNo","default":"No","answer":"Yes")j"))
        << desk.Out();
    EXPECT_EQ(desk.Dumped("agOrders", "Rows"), "2") << desk.Out();
    EXPECT_FALSE(desk.Printed("|ORDX00001 ")) << desk.Out();
    EXPECT_EQ(Records("9000001"), "OEORDH:0 OEORDD:0 OEORDHO:0 OEORDDO:0 OECOIN:0 ");
    EXPECT_EQ(desk.Sql(kOrdersLeft), "ORDX00002,ORDX00003,ORDX00004,ORDX00005,ORDX00006\n");
    EXPECT_EQ(LogText(), "");
}

// An order shipped by another desk after the Load: the Delete key's delete refuses it and says
// so; the order and its row stay.
TEST_F(DeleteOrdersDeskTest, DeleteKeyRefusesAnOrderShippedSinceTheLoad) {
    auto shipping = std::make_unique<testsupport::OtherDesk>(desk.Demo().Root());
    shipping->Exec("UPDATE OEORDH SET NUMSHPMENT = 1 WHERE ORDNUMBER = 'ORDX00002'");
    // The other desk commits its shipment once this desk has asked about the order.
    ASSERT_EQ(testsupport::RunCommittingAt(desk, std::move(shipping),
                                           "click cmdLoad\n"
                                           "dump agOrders\n"
                                           "answer yes\n"
                                           "grid-key agOrders 3 1 46\n"
                                           "dump agOrders\n",
                                           "Delete Order Number ORDX00002?"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("Order Number ORDX00002 has shipments and was not deleted."))
        << desk.Out();
    EXPECT_EQ(desk.Dumped("agOrders", "Rows"), "3") << desk.Out();
    EXPECT_EQ(Records("9000002").substr(0, 9), "OEORDH:1 ");
    EXPECT_EQ(LogText(), "");
}

// Settings: the months prior is saved for the user and moves the order date range at once; the
// next Load lists the orders up to the new date, and the next opening shows it.
TEST_F(DeleteOrdersDeskTest, SettingsMoveTheOrderDateRangeAtOnceAndAreSavedForTheUser) {
    ASSERT_EQ(desk.Run("dump afeItemTo(0)\n"
                       "form frmSettings\n"
                       "  set afecMonthsPrior 0\n"
                       "  click cmdSave\n"
                       "end\n"
                       "menu mnuFile_Settings\n"
                       "dump afeItemTo(0)\n"
                       "click cmdLoad\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    const std::vector<std::string> ends = desk.Lines(R"j("Name":"afeItemTo","Index":"0")j");
    ASSERT_EQ(ends.size(), 2u) << desk.Out();
    EXPECT_NE(ends[0].find(R"j("Value":")j" + MonthsBeforeToday(6) + "\""), std::string::npos)
        << ends[0];
    EXPECT_NE(ends[1].find(R"j("Value":")j" + MonthsBeforeToday(0) + "\""), std::string::npos)
        << ends[1];
    // The recent order is now old enough.
    EXPECT_TRUE(desk.Printed("|ORDX00006 ")) << desk.Out();
    EXPECT_EQ(desk.SystemSql("SELECT USERID || ':' || VALUE FROM SYPROP WHERE KEYWORD = "
                             "'agOrders.MNP';"),
              "ADMIN:0\n");

    ASSERT_EQ(desk.Run("menu mnuFile_ResetDefaults\n"
                       "form frmSettings\n"
                       "  dump afecMonthsPrior\n"
                       "  set afecMonthsPrior 3\n"
                       "  click cmdSave\n"
                       "end\n"
                       "menu popmnuFile_Settings\n"
                       "dump afeItemTo(0)\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Name":"afecMonthsPrior","Text":"0")j")) << desk.Out();
    EXPECT_EQ(desk.Dumped("afeItemTo(0)", "Value"), MonthsBeforeToday(3)) << desk.Out();
}

// A months prior below 0 would propose recent orders: the dialog refuses it, and nothing is
// saved.
TEST_F(DeleteOrdersDeskTest, SettingsRefuseMonthsBelowZero) {
    ASSERT_EQ(desk.Run("form frmSettings\n"
                       "  set afecMonthsPrior -3\n"
                       "  click cmdSave\n"
                       "  click cmdCancel\n"
                       "end\n"
                       "menu mnuFile_Settings\n"
                       "dump afeItemTo(0)\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("The number of months cannot be less than 0.")) << desk.Out();
    EXPECT_EQ(desk.Dumped("afeItemTo(0)", "Value"), MonthsBeforeToday(6)) << desk.Out();
    EXPECT_EQ(desk.SystemSql("SELECT COUNT(*) FROM SYPROP WHERE KEYWORD = 'agOrders.MNP';"), "0\n");
}

// File > Import: the orders Load would list, ticked, in workbook order; the quote, the shipped
// and the unknown order are refused and counted, the blank cell skipped. Process deletes the
// ticked imported orders and keeps the grid without loading again.
TEST_F(DeleteOrdersDeskTest, ImportListsQualifyingOrdersAndProcessKeepsTheGrid) {
    const std::string path =
        Workbook("ORDNUMBER", {"ORDX00006", "", "ORDX00004", "ORDX00005", "NOSUCH", "ORDX00001"});
    ASSERT_EQ(desk.Run("file " + path +
                       "\n"
                       "menu mnuFile_Import\n"
                       "dump agOrders\n"
                       "answer yes\n"
                       "click cmdProcess\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("control":"mnuFile_Import_Click")j")) << desk.Out();
    EXPECT_TRUE(desk.Printed("2 O/E Orders were imported from " + path)) << desk.Out();
    EXPECT_TRUE(desk.Printed("3 O/E Orders were not imported")) << desk.Out();
    const std::vector<std::string> grids = desk.Lines(R"j("control":"agOrders")j");
    ASSERT_EQ(grids.size(), 2u) << desk.Out();
    for (const char* row :
         {R"j("Rows":"2")j", R"j("Row0":"|1|Yes|ORDX00006 )j", R"j("Row1":"|2|Yes|ORDX00001 )j"})
        EXPECT_NE(grids[0].find(row), std::string::npos) << row << "\n" << grids[0];
    // No reload: the deleted orders stay shown, unticked.
    for (const char* row :
         {R"j("Rows":"2")j", R"j("Row0":"|1|No|ORDX00006 )j", R"j("Row1":"|2|No|ORDX00001 )j"})
        EXPECT_NE(grids[1].find(row), std::string::npos) << row << "\n" << grids[1];
    EXPECT_FALSE(desk.Printed(R"j("control":"cmdLoad_Click")j")) << desk.Out();
    EXPECT_EQ(desk.Sql(kOrdersLeft), "ORDX00002,ORDX00003,ORDX00004,ORDX00005\n");
    EXPECT_EQ(Records("9000006"), "OEORDH:0 OEORDD:0 OEORDHO:0 OEORDDO:0 OECOIN:0 ");
}

// A cancelled file dialog does nothing; a workbook without the order number column is refused
// with the reason. The loaded rows stay and nothing is imported or deleted.
TEST_F(DeleteOrdersDeskTest, ABadWorkbookIsRefusedAndTheGridStays) {
    const std::string path = Workbook("CUSTOMER", {"ORDX00006"});
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "file\n"
                       "menu popmnuFile_Import\n"
                       "file " +
                       path +
                       "\n"
                       "menu mnuFile_Import\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Lines(R"j("event":"FileDialogShown")j").size(), 2u) << desk.Out();
    EXPECT_TRUE(desk.Printed("The column ORDNUMBER is missing from")) << desk.Out();
    EXPECT_EQ(desk.Dumped("agOrders", "Rows"), "3") << desk.Out();
    EXPECT_FALSE(desk.Printed("|ORDX00006 ")) << desk.Out();
    EXPECT_EQ(desk.Sql(kOrdersLeft),
              "ORDX00001,ORDX00002,ORDX00003,ORDX00004,ORDX00005,ORDX00006\n");
}

// With the family's order screen switched on, the drill-down asks for QZ6203 (which the demo does
// not register: the user is told it cannot start, and the grid stays).
TEST_F(DeleteOrdersDeskTest, DrillDownOpensTheFamilysOrderScreenWhenSwitchedOn) {
    platform::os::WritePrivateProfileString(
        std::string("MENU"), std::string("QZ6203"), std::string("Yes"),
        desk.Demo().Root() + "/SharedData/COMPANY/VantrellProductivityTools.ini");
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "grid-button agOrders 3 0\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("Cannot start \\\"QZ6203\\\"")) << desk.Out();
    EXPECT_FALSE(desk.Printed("AccpacOE1100UICtrl")) << desk.Out();
    EXPECT_EQ(desk.Dumped("agOrders", "Rows"), "3") << desk.Out();
}

}  // namespace
}  // namespace deleteordersdesk
