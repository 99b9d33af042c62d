// The rule files as the user meets them: a rule naming what the company database does not
// have is shown when the screen opens and keeps every item out of the list; a version file that
// is not well-formed keeps the screen from opening.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testsupport/ScreenDeskRun.h"

namespace deleteitemsdesk {
namespace {

namespace fs = std::filesystem;
using testsupport::ScreenDeskRun;

class DeleteItemsRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!ScreenDeskRun::Available()) GTEST_SKIP() << "no project folder or qzdesk";
    }
    void WriteRules(const std::string& name, const std::string& text) {
        std::ofstream(fs::path(desk.Demo().Root()) / "Programs" / "QZ61A" / "DeleteItemsXML" / name)
            << text;
    }
    ScreenDeskRun desk{"QZ6105"};
};

TEST_F(DeleteItemsRulesTest, RulesTheDatabaseLacksAreShownByFileAndLineAndKeepItemsOut) {
    WriteRules("OE61A.XML",
               "<rules>\n"
               "  <orders>\n"
               "    <table><name>OEGONE</name><field>ITEM</field></table>\n"
               "    <table><name>OEORDD</name><field>NOCOLUMN</field></table>\n"
               "  </orders>\n"
               "</rules>\n");
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(
        desk.Printed("Rule file OE61A.XML, line 3: the company database has no table "
                     "OEGONE."))
        << desk.Out();
    EXPECT_TRUE(desk.Printed("Rule file OE61A.XML, line 4: table OEORDD has no column NOCOLUMN."))
        << desk.Out();
    // Each refused table is reported once, and no item counts as unreferenced.
    EXPECT_TRUE(desk.Printed("Table OEGONE (OE61A) could not be searched")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Rows":"0")j")) << desk.Out();
    const std::string out = desk.Out();
    const auto first = out.find("Table OEGONE (OE61A)");
    EXPECT_EQ(out.find("Table OEGONE (OE61A)", first + 1), std::string::npos) << out;
}

TEST_F(DeleteItemsRulesTest, AVersionFileThatIsNotWellFormedKeepsTheScreenClosed) {
    WriteRules("OE61A.XML", "<rules>\n  <orders>\n    <table><name>OEORDD</name>\n</rules>\n");
    EXPECT_EQ(desk.Run("dump\n"), 1) << desk.Out();
    EXPECT_TRUE(desk.Printed("OE61A.XML")) << desk.Out();
    EXPECT_FALSE(desk.Printed(R"j("type":"dump")j")) << desk.Out();
}

}  // namespace
}  // namespace deleteitemsdesk
