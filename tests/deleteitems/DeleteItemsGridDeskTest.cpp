// The Delete key, File > Import and the item drill-down of Delete Items through the qzdesk
// program, and the company database as the sqlite3 program shows it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/erp/Installation.h"
#include "testsupport/ListWorkbook.h"
#include "testsupport/OtherDesk.h"
#include "testsupport/ScreenDeskRun.h"

namespace deleteitemsgrid {
namespace {

using testsupport::ScreenDeskRun;

const char* const kLoadFirstThree =
    "set cboItem(0) Item Number\n"
    "set afeItemFrom(0) XD-10001\n"
    "set afeItemTo(0) XD-10003\n"
    "click cmdLoad\n";

class DeleteItemsGridDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }

    // The items of the demo numbered XD, stored form, in order.
    std::string SampleItems() const {
        return desk.Sql("SELECT ITEMNO FROM ICITEM WHERE ITEMNO LIKE 'XD%' ORDER BY ITEMNO;");
    }
    // The grid's rows of its last dump.
    std::string Rows() const { return desk.Lines(R"j("control":"agItems")j").back(); }

    ScreenDeskRun desk{"QZ6105"};
};

// No to the question keeps the row and the item; Yes deletes the item with its own records and
// takes the row out; the rows are numbered again; nothing goes into a run log.
TEST_F(DeleteItemsGridDeskTest, TheDeleteKeyDeletesTheRowsItemAfterYes) {
    ASSERT_EQ(desk.Run(std::string(kLoadFirstThree) + "answer no\n"
                                                      "grid-key agItems 3 0 46\n"
                                                      "dump agItems\n"
                                                      "answer yes\n"
                                                      "grid-key agItems 4 0 46\n"
                                                      "dump agItems\n"
                                                      "click cmdOpenLog\n"),
              0)
        << desk.Out();
    const std::vector<std::string> questions = desk.Lines(R"j("title":"Q/Z Delete Items")j");
    ASSERT_EQ(questions.size(), 2u) << desk.Out();
    for (const std::string& question : questions) {
        EXPECT_NE(question.find("Delete Item Number XD-10001?"), std::string::npos) << question;
        EXPECT_NE(question.find(R"j("default":"No")j"), std::string::npos) << question;
    }
    const std::vector<std::string> grids = desk.Lines(R"j("control":"agItems")j");
    ASSERT_EQ(grids.size(), 2u) << desk.Out();
    EXPECT_NE(grids[0].find(R"j("Rows":"3")j"), std::string::npos) << grids[0];
    EXPECT_NE(grids[1].find(R"j("Rows":"2")j"), std::string::npos) << grids[1];
    EXPECT_NE(grids[1].find(R"j("Row0":"|1|Yes|XD-10002|)j"), std::string::npos) << grids[1];
    EXPECT_NE(grids[1].find(R"j("Row1":"|2|Yes|XD-10003|)j"), std::string::npos) << grids[1];
    EXPECT_TRUE(desk.Printed("There is no log file yet.")) << desk.Out();
    EXPECT_EQ(SampleItems(),
              "XD-10002\nXD-10003\nXD-10011\nXD-10012\nXD-10013\nXD-10014\nXD-10015\n"
              "XD-10021\nXD10031\n");
    for (const char* table : {"ICUNIT", "ICITEMO", "ICITMV", "ICILOC"})
        EXPECT_EQ(
            desk.Sql(std::string("SELECT COUNT(*) FROM ") + table + " WHERE ITEMNO = 'XD-10001';"),
            "0\n")
            << table;
}

// Loads the first three items and presses the Delete key on a row, answering Yes; the other
// desk's statement is written (uncommitted) before the Load and committed once the loaded grid
// shows, before the Delete key can write. Answers qzdesk's exit code.
int DeleteAfterAnotherDesk(ScreenDeskRun& desk, const std::string& sql, int row) {
    auto other = std::make_unique<testsupport::OtherDesk>(desk.Demo().Root());
    other->Exec(sql);
    return testsupport::RunCommittingAt(desk, std::move(other),
                                        std::string(kLoadFirstThree) +
                                            "dump agItems\n"
                                            "answer yes\n"
                                            "grid-key agItems 3 " +
                                            std::to_string(row) +
                                            " 46\n"
                                            "dump agItems\n",
                                        R"j("control":"agItems")j");
}

// An item an order line refers to since Load is not deleted at the Delete key: the message
// names the table, the row stays.
TEST_F(DeleteItemsGridDeskTest, TheDeleteKeyRefusesAnItemReferencedSinceLoad) {
    ASSERT_EQ(DeleteAfterAnotherDesk(desk,
                                     "UPDATE OEORDD SET ITEM = 'XD-10002' WHERE rowid = (SELECT "
                                     "MIN(rowid) FROM OEORDD WHERE ITEM NOT LIKE 'XD%');",
                                     1),
              0)
        << desk.Out();
    EXPECT_NE(desk.Lines(R"j("control":"agItems")j").front().find(R"j("Row1":"|2|Yes|XD-10002|)j"),
              std::string::npos)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("XD-10002 was not deleted: table ")) << desk.Out();
    EXPECT_TRUE(desk.Printed(" refers to it now.")) << desk.Out();
    EXPECT_NE(Rows().find(R"j("Rows":"3")j"), std::string::npos) << Rows();
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM ICITEM WHERE ITEMNO = 'XD-10002';"), "1\n");
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM OEORDD WHERE ITEM = 'XD-10002';"), "1\n");
}

// An item another desk deleted since Load takes its row without a message.
TEST_F(DeleteItemsGridDeskTest, TheDeleteKeyOnAnItemGoneSinceLoadRemovesTheRowQuietly) {
    ASSERT_EQ(DeleteAfterAnotherDesk(desk, "DELETE FROM ICITEM WHERE ITEMNO = 'XD-10003';", 2), 0)
        << desk.Out();
    EXPECT_EQ(desk.Lines(R"j("type":"msgbox")j").size(), 1u) << desk.Out();
    EXPECT_NE(Rows().find(R"j("Rows":"2")j"), std::string::npos) << Rows();
    EXPECT_EQ(Rows().find("XD-10003"), std::string::npos) << Rows();
}

// An item the platform refuses to delete (on hand at a location) keeps its row; the user sees
// the platform's message.
TEST_F(DeleteItemsGridDeskTest, TheDeleteKeyKeepsTheRowOfAnItemThePlatformRefuses) {
    ASSERT_EQ(desk.Run("set cboItem(0) Item Number\n"
                       "set afeItemFrom(0) XD-10021\n"
                       "set afeItemTo(0) XD-10021\n"
                       "click cmdLoad\n"
                       "answer yes\n"
                       "grid-key agItems 3 0 46\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Lines(R"j("type":"msgbox")j").size(), 2u) << desk.Out();
    EXPECT_NE(Rows().find(R"j("Row0":"|1|Yes|XD-10021|)j"), std::string::npos) << Rows();
    EXPECT_EQ(desk.Sql("SELECT COUNT(*) FROM ICITEM WHERE ITEMNO = 'XD-10021';"), "1\n");
}

// With the family's item screen switched off the platform's item screen opens; a click on
// another column opens nothing. The notes program (the company runs the notes application)
// follows the row the user moves to, once per item.
TEST_F(DeleteItemsGridDeskTest, DrillDownToThePlatformsItemScreenAndNotesFollowTheRow) {
    desk.Demo().RunNotesApplication();
    platform::erp::Installation installation(desk.Demo().Root());
    const std::string ini =
        installation.SharedDataFolder() + "/COMPANY/VantrellProductivityTools.ini";
    std::stringstream read;
    read << std::ifstream(ini).rdbuf();
    std::string settings = read.str();
    const std::string on = "QZ6201=Yes";
    ASSERT_NE(settings.find(on), std::string::npos) << settings;
    settings.replace(settings.find(on), on.size(), "QZ6201=No");
    std::ofstream(ini) << settings;
    ASSERT_EQ(desk.Run(std::string(kLoadFirstThree) + "grid-click agItems 4 1\n"
                                                      "grid-click agItems 3 1\n"
                                                      "grid-button agItems 3 2\n"),
              0)
        << desk.Out();
    const std::vector<std::string> launched = desk.Lines(R"j("event":"LaunchScreen")j");
    ASSERT_EQ(launched.size(), 2u) << desk.Out();
    EXPECT_NE(
        launched[0].find(R"j("class":"AccpacIC1110UICtrl","parameters":"ITEMNO=XD-10002\n")j"),
        std::string::npos)
        << launched[0];
    EXPECT_NE(launched[1].find(R"j("parameters":"ITEMNO=XD-10003\n")j"), std::string::npos)
        << launched[1];
    const std::vector<std::string> notes = desk.Lines(R"j("event":"ShellOpen")j");
    ASSERT_EQ(notes.size(), 2u) << desk.Out();
    EXPECT_NE(notes[0].find(R"j(MemoDesk.exe","arguments":["(object handle)","3","XD-10002",)j"),
              std::string::npos)
        << notes[0];
    EXPECT_NE(notes[1].find(R"j("3","XD-10003",)j"), std::string::npos) << notes[1];
}

// A workbook of one sheet in the demo folder: the header, then one cell a row ("" leaves the
// row blank).
std::string ItemList(const ScreenDeskRun& desk, const std::string& header,
                     const std::vector<std::string>& cells) {
    return testsupport::WriteListWorkbook(desk.Demo().Root() + "/items.xlsx", "Items", header,
                                          cells);
}

// The listed items that exist and that nothing refers to replace the loaded rows, ticked; an
// item in use and an unknown one are refused, a blank cell is skipped; Process then deletes
// exactly the imported items.
TEST_F(DeleteItemsGridDeskTest, ImportListsTheUnreferencedItemsOfTheWorkbookAndProcessDeletesThem) {
    const std::string path =
        ItemList(desk, "itemno", {"XD-10003", "XD-10011", "NOSUCH", "", "XD-10001"});
    ASSERT_EQ(desk.Run(std::string(kLoadFirstThree) + "file " + path +
                       "\n"
                       "menu mnuFile_Import\n"
                       "dump agItems\n"
                       "dump lblRecordsSelected\n"
                       "answer yes\n"
                       "click cmdProcess\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    const std::vector<std::string> grids = desk.Lines(R"j("control":"agItems")j");
    ASSERT_EQ(grids.size(), 2u) << desk.Out();
    EXPECT_NE(grids[0].find(R"j("Rows":"2")j"), std::string::npos) << grids[0];
    EXPECT_NE(grids[0].find(R"j("Row0":"|1|Yes|XD-10003|)j"), std::string::npos) << grids[0];
    EXPECT_NE(grids[0].find(R"j("Row1":"|2|Yes|XD-10001|)j"), std::string::npos) << grids[0];
    EXPECT_EQ(desk.Dumped("lblRecordsSelected", "Caption"), "2 I/C Items selected") << desk.Out();
    EXPECT_TRUE(desk.Printed("2 I/C Items were imported from")) << desk.Out();
    EXPECT_TRUE(desk.Printed("2 I/C Items were not imported")) << desk.Out();
    EXPECT_NE(grids[1].find(R"j("Rows":"0")j"), std::string::npos) << grids[1];
    EXPECT_EQ(SampleItems(),
              "XD-10002\nXD-10011\nXD-10012\nXD-10013\nXD-10014\nXD-10015\nXD-10021\n"
              "XD10031\n");
}

// A workbook the reader refuses leaves the loaded grid as it was and deletes nothing.
struct RefusedItemList {
    const char* name;
    std::string header;
    std::string damaged;  // a damaged workbook of the test data instead
    std::string message;
};

std::string DamagedXls(const std::string& name) {
    const char* data = std::getenv("QZ_TEST_DATA");
    return std::string(data != nullptr ? data : "tests/data") + "/office/damaged-xls/" + name;
}

class RefusedItemListTest : public DeleteItemsGridDeskTest,
                            public ::testing::WithParamInterface<RefusedItemList> {};

TEST_P(RefusedItemListTest, KeepsTheLoadedGrid) {
    const std::string before = SampleItems();
    const std::string path = GetParam().damaged.empty()
                                 ? ItemList(desk, GetParam().header, {"XD-10001"})
                                 : DamagedXls(GetParam().damaged);
    ASSERT_EQ(desk.Run(std::string(kLoadFirstThree) +
                       "dump agItems\n"
                       "file " +
                       path +
                       "\n"
                       "menu mnuFile_Import\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    const std::vector<std::string> grids = desk.Lines(R"j("control":"agItems")j");
    ASSERT_EQ(grids.size(), 2u) << desk.Out();
    EXPECT_EQ(grids[1], grids[0]);
    EXPECT_TRUE(desk.Printed(GetParam().message)) << desk.Out();
    EXPECT_FALSE(desk.Printed("were imported from")) << desk.Out();
    EXPECT_EQ(SampleItems(), before);
}

INSTANTIATE_TEST_SUITE_P(Refused, RefusedItemListTest,
                         ::testing::Values(RefusedItemList{"NoItemColumn", "ITEM", "",
                                                           "The column ITEMNO is missing"},
                                           RefusedItemList{"DamagedWorkbook", "", "crash07.xls",
                                                           "is damaged and cannot be read"}),
                         [](const ::testing::TestParamInfo<RefusedItemList>& refused) {
                             return std::string(refused.param.name);
                         });

}  // namespace
}  // namespace deleteitemsgrid
