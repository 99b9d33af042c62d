// File > Import of Ship Orders through the qzdesk program, with workbooks a user may pick.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport/ListWorkbook.h"
#include "testsupport/ScreenDeskRun.h"

namespace shipimport {
namespace {

using testsupport::ScreenDeskRun;

std::string DamagedXls(const std::string& name) {
    const char* data = std::getenv("QZ_TEST_DATA");
    return std::string(data != nullptr ? data : "tests/data") + "/office/damaged-xls/" + name;
}

class ShipOrdersImportDeskTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    // The workbook to import, in the demo copy: sheet "Orders", one cell a row.
    std::string Workbook(const std::string& header, const std::vector<std::string>& cells) {
        return testsupport::WriteListWorkbook(desk.Demo().Root() + "/import.xlsx", "Orders", header,
                                              cells);
    }
    // Loads, imports the workbook, then shows the grid and the ticked count; answers qzdesk's
    // exit code.
    int LoadAndImport(const std::string& path, const std::string& more = "") {
        return desk.Run(
            "click cmdLoad\n"
            "dump agOrders\n"
            "file " +
            path +
            "\n"
            "menu mnuFile_Import\n"
            "dump agOrders\n"
            "dump lblRecordsSelected\n" +
            more);
    }
    // The grid's rows of its last dump as one text.
    std::string Rows() { return desk.Lines(R"j("control":"agOrders")j").back(); }
    std::string LoadedRows() { return desk.Lines(R"j("control":"agOrders")j").front(); }

    ScreenDeskRun desk{"QZ6101"};
};

// A damaged .xls picked in the file dialog: the import shows the damaged-workbook message and
// the desktop goes on (the screen still answers; qzdesk ends well).
TEST_F(ShipOrdersImportDeskTest, ADamagedXlsShowsTheDamagedMessageAndTheDesktopGoesOn) {
    for (const char* name : {"one_byte.xls", "crash07.xls"}) {
        const std::string path = DamagedXls(name);
        ScreenDeskRun damaged{"QZ6101"};
        EXPECT_EQ(damaged.Run("click cmdLoad\nfile " + path + "\nmenu mnuFile_Import\n" +
                              "dump cmdLoad\n"),
                  0)
            << damaged.Out();
        EXPECT_TRUE(damaged.Printed("\"type\":\"msgbox\"")) << damaged.Out();
        EXPECT_TRUE(damaged.Printed("is damaged and cannot be read")) << damaged.Out();
        EXPECT_TRUE(damaged.Printed(path)) << damaged.Out();
        EXPECT_EQ(damaged.Dumped("cmdLoad", "Enabled"), "True") << damaged.Out();
    }
}

// The listed orders replace the grid, ticked, in the workbook's order (twice listed, twice
// shown); an unknown order and one on hold are each reported by their row; the next import's
// dialog starts on the workbook just imported, at the entry of its kind; a run after an
// import keeps the imported rows instead of loading again.
TEST_F(ShipOrdersImportDeskTest, ImportTicksTheListedOrdersAndReportsUnknownOnesPerRow) {
    const std::string onHold = desk.Sql("SELECT ORDNUMBER FROM OEORDH WHERE ONHOLD <> 0 LIMIT 1;");
    ASSERT_FALSE(onHold.empty());
    const std::string path = Workbook(
        "ordnumber", {"ORD000002", "NOSUCH9", "", "ORD000001", onHold.substr(0, 9), "ORD000002"});
    ASSERT_EQ(LoadAndImport(path,
                            "file\n"
                            "menu mnuFile_Import\n"
                            "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_NE(Rows().find(R"j("Rows":"3")j"), std::string::npos) << Rows();
    EXPECT_NE(Rows().find(R"j("Row0":"|1|Yes|)j"), std::string::npos) << Rows();
    for (const char* order : {"ORD000002", "ORD000001", "ORD000002"})
        EXPECT_NE(Rows().find(order), std::string::npos) << order << "\n" << Rows();
    EXPECT_LT(Rows().find("ORD000002"), Rows().find("ORD000001")) << Rows();
    EXPECT_LT(Rows().find("ORD000001"), Rows().rfind("ORD000002")) << Rows();
    EXPECT_EQ(desk.Dumped("lblRecordsSelected", "Caption"), "3 O/E Orders selected") << desk.Out();
    EXPECT_TRUE(desk.Printed("NOSUCH9 does not exist")) << desk.Out();
    EXPECT_TRUE(desk.Printed("3 O/E Orders were imported from")) << desk.Out();
    EXPECT_TRUE(desk.Printed("2 O/E Orders were not imported")) << desk.Out();
    EXPECT_TRUE(desk.Printed(path)) << desk.Out();
    const auto dialogs = desk.Lines(R"j("event":"FileDialogShown")j");
    ASSERT_EQ(dialogs.size(), 2u) << desk.Out();
    EXPECT_NE(dialogs[1].find(R"j("fileName":")j" + path + "\""), std::string::npos) << dialogs[1];
    EXPECT_NE(dialogs[1].find(R"j("filterIndex":1,)j"), std::string::npos) << dialogs[1];
    EXPECT_NE(dialogs[1].find(R"j("filter":"Excel workbooks (*.xlsx)|)j"), std::string::npos)
        << dialogs[1];
}

// Cancel pressed while the import runs keeps the rows imported so far and shows the result.
TEST_F(ShipOrdersImportDeskTest, CancelKeepsTheRowsImportedSoFarAndShowsTheResult) {
    const std::string path = Workbook("ORDNUMBER", {"ORD000002", "ORD000001", "ORD000002"});
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "file " +
                       path +
                       "\n"
                       "cancel-after 4\n"
                       "menu mnuFile_Import\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_NE(Rows().find(R"j("Rows":"1")j"), std::string::npos) << Rows();
    EXPECT_NE(Rows().find("ORD000002"), std::string::npos) << Rows();
    EXPECT_TRUE(desk.Printed("were imported from")) << desk.Out();
}

// A refused import leaves the loaded grid as it was: without the import right the menu entry is
// hidden (qzdesk cannot pick it: exit 3) and no file dialog opens; a workbook without the order
// column is refused with a message.
struct RefusedImport {
    const char* name;
    std::string revoke;  // run on the system database before the screen opens
    std::string header;
    int exitCode;
    std::string message;
};

class RefusedImportTest : public ShipOrdersImportDeskTest,
                          public ::testing::WithParamInterface<RefusedImport> {};

TEST_P(RefusedImportTest, KeepsTheLoadedGrid) {
    const RefusedImport& refused = GetParam();
    if (!refused.revoke.empty()) {
        ASSERT_EQ(desk.SystemSql(refused.revoke), "");
    }
    EXPECT_EQ(LoadAndImport(Workbook(refused.header, {"ORD000001"})), refused.exitCode)
        << desk.Out();
    EXPECT_EQ(Rows(), LoadedRows());
    EXPECT_TRUE(desk.Printed(refused.message)) << desk.Out();
    EXPECT_EQ(desk.Dumped("lblRecordsSelected", "Caption"), "0 O/E Orders selected") << desk.Out();
    EXPECT_FALSE(desk.Printed("were imported from")) << desk.Out();
    EXPECT_EQ(desk.Lines(R"j("event":"FileDialogShown")j").size(), refused.exitCode == 0 ? 1u : 0u)
        << desk.Out();
}

INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedImportTest,
    ::testing::Values(
        RefusedImport{
            "NoImportRight", "DELETE FROM CSSEC WHERE RESOURCEID = 'QZIMPORT';", "ORDNUMBER", 3,
            R"j("type":"error","line":4,"command":"menu","message":"The Menu mnuFile_Import is hidden.")j"},
        RefusedImport{"NoOrderColumn", "", "ORDER", 0, "The column ORDNUMBER is missing"}),
    [](const ::testing::TestParamInfo<RefusedImport>& refused) {
        return std::string(refused.param.name);
    });

}  // namespace
}  // namespace shipimport
