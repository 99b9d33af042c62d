// Item optional-field ranges on Delete Items through qzdesk: the demo company has the
// optional-field module and its items carry a colour.

#include <gtest/gtest.h>

#include "testsupport/ScreenDeskRun.h"

namespace deleteitemsoptional {
namespace {

using testsupport::ScreenDeskRun;

TEST(DeleteItemsOptionalFieldDeskTest, ColourRangeListsOnlyTheItemsOfThatColour) {
    ASSERT_EQ(ScreenDeskRun::Missing(), "");
    ScreenDeskRun desk{"QZ6105"};
    ASSERT_EQ(desk.SystemSql("SELECT ACTIVE FROM SYAPP WHERE PGMID = 'OB';"), "1\n");
    ASSERT_EQ(desk.Sql("SELECT ITEMNO FROM ICITEMO WHERE OPTFIELD = 'COLOR' AND VALUE = 'BLUE';"),
              "XD-10001\n");
    ASSERT_EQ(desk.Run("set cboItem(0) Colour\n"
                       "set afeItemFrom(0) BLUE\n"
                       "set afeItemTo(0) BLUE\n"
                       "click cmdLoad\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_FALSE(desk.Printed("has no field")) << desk.Out();
    EXPECT_EQ(desk.Dumped("agItems", "Rows"), "1") << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("XD-10001")j")) << desk.Out();
}

}  // namespace
}  // namespace deleteitemsoptional
