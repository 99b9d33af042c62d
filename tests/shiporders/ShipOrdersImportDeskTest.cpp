// File > Import of Ship Orders through the qzdesk program, with workbooks a user may pick.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testsupport/ScreenDeskRun.h"

namespace shipordertest {
namespace {

using testsupport::ScreenDeskRun;

std::string DamagedXls(const std::string& name) {
    const char* data = std::getenv("QZ_TEST_DATA");
    return std::string(data != nullptr ? data : "tests/data") + "/office/damaged-xls/" + name;
}

// A damaged .xls picked in the file dialog: the import shows the damaged-workbook message and
// the desktop goes on (the screen still answers; qzdesk ends well).
TEST(ShipOrdersImportDeskTest, ADamagedXlsShowsTheDamagedMessageAndTheDesktopGoesOn) {
    ASSERT_TRUE(ScreenDeskRun::Available()) << ScreenDeskRun::Program();
    for (const char* name : {"one_byte.xls", "crash07.xls"}) {
        const std::string path = DamagedXls(name);
        ScreenDeskRun desk{"QZ6101"};
        EXPECT_EQ(
            desk.Run("click cmdLoad\nfile " + path + "\nmenu mnuFile_Import\n" + "dump cmdLoad\n"),
            0)
            << desk.Out();
        EXPECT_TRUE(desk.Printed("\"type\":\"msgbox\"")) << desk.Out();
        EXPECT_TRUE(desk.Printed("is damaged and cannot be read")) << desk.Out();
        EXPECT_TRUE(desk.Printed(path)) << desk.Out();
        EXPECT_EQ(desk.Dumped("cmdLoad", "Enabled"), "True") << desk.Out();
    }
}

}  // namespace
}  // namespace shipordertest
