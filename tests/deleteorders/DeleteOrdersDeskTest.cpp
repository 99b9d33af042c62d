// Delete Orders through qzdesk as a user runs it, with the orders read back from the company
// database by the stock sqlite3 program.

#include <gtest/gtest.h>

#include <string>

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

class DeleteOrdersDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    ScreenDeskRun desk{"QZ6107"};
};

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
    EXPECT_EQ(desk.Sql("SELECT group_concat(ORDNUMBER) FROM (SELECT ORDNUMBER FROM OEORDH WHERE "
                       "ORDNUMBER LIKE 'ORDX%' ORDER BY ORDNUMBER);"),
              "ORDX00003,ORDX00004,ORDX00005,ORDX00006\n");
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
    EXPECT_EQ(desk.Sql("SELECT group_concat(ORDNUMBER) FROM (SELECT ORDNUMBER FROM OEORDH WHERE "
                       "ORDNUMBER LIKE 'ORDX%' ORDER BY ORDNUMBER);"),
              kept + "\n");
}

// Without the right to change orders the screen never opens.
TEST_F(DeleteOrdersDeskTest, UserWhoMayNotChangeOrdersNeverGetsTheScreen) {
    EXPECT_EQ(desk.Run("dump cmdLoad\n", "VIEWER"), 1) << desk.Out();
    EXPECT_TRUE(
        desk.Printed("You have no right to change the documents Q/Z Delete Orders works on."))
        << desk.Out();
}

}  // namespace
}  // namespace deleteordersdesk
