// The demo script of Delete Items played through qzdesk on a copy of the demo installation,
// and the company database as the sqlite3 program shows it afterwards.

#include <gtest/gtest.h>

#include "testsupport/ScreenDeskRun.h"

namespace deleteitemsdesk {
namespace {

using testsupport::ScreenDeskRun;

// The tables that hold an item's own records, by the item column they use.
const char* const kDetailTables[] = {"ICITEM", "ICUNIT", "ICITEMO", "ICITMC", "ICITMN",
                                     "ICITMS", "ICITMV", "ICITMX",  "ICCUSI", "ICILOC"};

TEST(DeleteItemsDeskTest, LoadListsTheUnreferencedItemsAndProcessDeletesTheTickedOnes) {
    const std::string script = testsupport::DemoScriptText("deleteitems");
    if (!ScreenDeskRun::Available() || !ScreenDeskRun::SqliteAvailable() || script.empty())
        GTEST_SKIP() << "no project folder, qzdesk or sqlite3";
    ScreenDeskRun desk{"QZ6105"};
    ASSERT_EQ(desk.Run(script), 0) << desk.Out();
    // Load: exactly the items nothing refers to, ticked.
    EXPECT_TRUE(desk.Printed(
        R"j("Rows":"4","ActiveRow":"0","ActiveColumn":"0","Columns":"|Row|Delete|Item Number|Description|Category|Account Set","Row0":"|1|Yes|XD-10001|)j"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("default":"No","answer":"Yes")j")) << desk.Out();
    // After Process: the kept row and the refused item stay, the deleted ones are gone.
    EXPECT_TRUE(desk.Printed(R"j("Rows":"2")j")) << desk.Out();

    for (const char* table : kDetailTables) {
        EXPECT_EQ(desk.Sql(std::string("SELECT COUNT(*) FROM ") + table +
                           " WHERE ITEMNO IN ('XD-10001', 'XD-10002');"),
                  "0\n")
            << table;
    }
    EXPECT_EQ(desk.Sql("SELECT ITEMNO FROM ICITEM WHERE ITEMNO LIKE 'XD%' ORDER BY ITEMNO;"),
              "XD-10003\nXD-10011\nXD-10012\nXD-10013\nXD-10014\nXD-10015\n"
              "XD-10021\nXD10031\n");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM ICILOC WHERE ITEMNO = 'XD-10021';"), "1\n");
}

}  // namespace
}  // namespace deleteitemsdesk
