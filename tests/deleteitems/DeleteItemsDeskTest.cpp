// The demo script of Delete Items played through qzdesk on a copy of the demo installation,
// and the company database as the sqlite3 program shows it afterwards.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testsupport/ScreenDeskRun.h"

namespace deleteitemsdesk {
namespace {

using testsupport::ScreenDeskRun;

// The tables that hold an item's own records, by the item column they use.
const char* const kDetailTables[] = {"ICITEM", "ICUNIT", "ICITEMO", "ICITMC", "ICITMN",
                                     "ICITMS", "ICITMV", "ICITMX",  "ICCUSI", "ICILOC"};

TEST(DeleteItemsDeskTest, LoadListsTheUnreferencedItemsAndProcessDeletesTheTickedOnes) {
    const std::string script = testsupport::DemoScriptText("deleteitems");
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    ASSERT_FALSE(script.empty()) << "no demo script";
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

// The items of the demo numbered XD, stored form, in order.
std::string SampleItems(const ScreenDeskRun& desk) {
    return desk.Sql("SELECT ITEMNO FROM ICITEM WHERE ITEMNO LIKE 'XD%' ORDER BY ITEMNO;");
}

// A user who types another item number into a listed row is refused (the item cell takes no
// edit: qzdesk ends with 3, some commands failed), and Process deletes the items the rows were
// loaded with, not the one typed.
TEST(DeleteItemsDeskTest, ProcessDeletesTheLoadedItemsNotATypedOne) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    ScreenDeskRun desk{"QZ6105"};
    ASSERT_EQ(desk.Run("set cboItem(0) Item Number\n"
                       "set afeItemFrom(0) XD-10002\n"
                       "set afeItemTo(0) XD-10003\n"
                       "click cmdLoad\n"
                       "grid-set agItems 3 0 XD-10001\n"
                       "dump agItems\n"
                       "answer yes\n"
                       "click cmdProcess\n"
                       "dump agItems\n"),
              3)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(
        R"j("command":"grid-set","message":"The AccpacGrid agItems does not let cell 3,0 be edited)j"))
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Row0":"|1|Yes|XD-10002|)j")) << desk.Out();
    EXPECT_EQ(desk.Dumped("agItems", "Rows"), "0") << desk.Out();
    EXPECT_EQ(SampleItems(desk),
              "XD-10001\nXD-10011\nXD-10012\nXD-10013\nXD-10014\nXD-10015\n"
              "XD-10021\nXD10031\n");
}

// An item stored as XD10031 and shown as XD-10031 is selected by its shown number and deleted
// once nothing refers to it any more.
TEST(DeleteItemsDeskTest, AnItemShownOtherwiseThanStoredIsSelectedAndDeleted) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    ScreenDeskRun desk{"QZ6105"};
    ASSERT_EQ(desk.Sql("DELETE FROM OEORDD WHERE ITEM = 'XD-10031';"), "");
    ASSERT_EQ(desk.Run("set cboItem(0) Item Number\n"
                       "set afeItemFrom(0) XD-10031\n"
                       "set afeItemTo(0) XD-10031\n"
                       "click cmdLoad\n"
                       "dump agItems\n"
                       "answer yes\n"
                       "click cmdProcess\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Rows":"1","ActiveRow":"0")j")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Row0":"|1|Yes|XD-10031|)j")) << desk.Out();
    EXPECT_EQ(desk.Dumped("agItems", "Rows"), "0") << desk.Out();
    EXPECT_EQ(SampleItems(desk),
              "XD-10001\nXD-10002\nXD-10003\nXD-10011\nXD-10012\nXD-10013\nXD-10014\n"
              "XD-10015\nXD-10021\n");
}

// Rules naming a table or column the database lacks are told by file and line in the screen's
// words; the statements that found them out show nowhere.
TEST(DeleteItemsDeskTest, BadRuleNamesAreToldWithoutTheStatements) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    ScreenDeskRun desk{"QZ6105"};
    const std::string path = desk.Demo().Root() + "/Programs/QZ61A/DeleteItemsXML/OE61A.XML";
    std::stringstream read;
    read << std::ifstream(path).rdbuf();
    std::string rules = read.str();
    const std::string table = "<name>OEORDD</name>";
    ASSERT_NE(rules.find(table), std::string::npos);
    rules.replace(rules.find(table), table.size(), "<name>OEGONE</name>");
    std::ofstream(path) << rules;
    ASSERT_EQ(desk.Run("# the screen opens\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed("OE61A.XML, line 5: the company database has no table OEGONE"))
        << desk.Out();
    EXPECT_FALSE(desk.Printed("SELECT")) << desk.Out();
    EXPECT_FALSE(desk.Printed("no such table")) << desk.Out();
}

// A cancel while the first item is probed again leaves at once: the log says the run was
// cancelled, not that a table could not be searched, and has no footer; nothing is deleted.
TEST(DeleteItemsDeskTest, ACancelDuringProcessIsLoggedAsACancel) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    ScreenDeskRun desk{"QZ6105"};
    const std::string before = SampleItems(desk);
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "answer yes\n"
                       "cancel-after 4\n"
                       "click cmdProcess\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Dumped("agItems", "Rows"), "4") << desk.Out();
    const std::string log = desk.Demo().LogText();
    EXPECT_NE(log.find("Deleting Item Number XD-10001"), std::string::npos) << log;
    EXPECT_NE(log.find("Q/Z Delete Items was cancelled."), std::string::npos) << log;
    EXPECT_EQ(log.find("could be searched"), std::string::npos) << log;
    EXPECT_EQ(log.find("Q/Z Delete Items finished"), std::string::npos) << log;
    EXPECT_EQ(log.find("========"), std::string::npos) << log;
    EXPECT_EQ(SampleItems(desk), before);
}

}  // namespace
}  // namespace deleteitemsdesk
