// The rule files as the user meets them: a rule naming what the company database does not
// have is shown when the screen opens and keeps every item out of the list; a version file that
// is not well-formed, or a rule file that is no regular file, keeps the screen from opening; an
// empty catalogue is said at opening; file names count in any letter case.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "testsupport/ScreenDeskRun.h"

namespace deleteitemsdesk {
namespace {

namespace fs = std::filesystem;
using testsupport::ScreenDeskRun;

class DeleteItemsRulesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    fs::path RulesFolder() const {
        return fs::path(desk.Demo().Root()) / "Programs" / "QZ61A" / "DeleteItemsXML";
    }
    void WriteRules(const std::string& name, const std::string& text) {
        std::ofstream(RulesFolder() / name) << text;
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
    // At opening the screen's own warnings alone: no statement of the check, no database text.
    EXPECT_TRUE(desk.Printed(
        R"j("title":"Warning","text":"Rule file OE61A.XML, line 3: the company database has no table OEGONE.\r\nRule file OE61A.XML, line 4: table OEORDD has no column NOCOLUMN.","icon")j"))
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

TEST_F(DeleteItemsRulesTest, AMissingApplicationsFileIsSaidAtOpening) {
    fs::remove(RulesFolder() / "Applications.XML");
    ASSERT_EQ(desk.Run("dump cmdLoad\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.Printed("No rules were found in ")) << desk.Out();
    EXPECT_TRUE(desk.Printed(R"j("Name":"cmdLoad")j")) << desk.Out();
}

// Rule files named in lower case are the same files, as on the platform: the rules apply and
// the items the order lines name stay out of the list.
TEST_F(DeleteItemsRulesTest, RuleFilesNamedInLowerCaseAreRead) {
    for (const char* name : {"Applications.XML", "IC61A.XML", "OE61A.XML", "PO61A.XML"}) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::rename(RulesFolder() / name, RulesFolder() / lower);
    }
    ASSERT_EQ(desk.Run("set cboItem(0) Item Number\n"
                       "set afeItemFrom(0) XD-10011\n"
                       "set afeItemTo(0) XD-10015\n"
                       "click cmdLoad\n"
                       "dump agItems\n"),
              0)
        << desk.Out();
    EXPECT_FALSE(desk.Printed("No rules were found")) << desk.Out();
    EXPECT_EQ(desk.Dumped("agItems", "Rows"), "0") << desk.Out();
}

// A FIFO named as a rule file is refused as unreadable, never read (which would wait for a
// writer for ever): the screen does not open and says which file.
TEST_F(DeleteItemsRulesTest, AFifoNamedAsARuleFileKeepsTheScreenClosed) {
    fs::remove(RulesFolder() / "OE61A.XML");
    ASSERT_EQ(::mkfifo((RulesFolder() / "OE61A.XML").c_str(), 0600), 0);
    EXPECT_EQ(desk.Run("dump\n"), 1) << desk.Out();
    EXPECT_TRUE(desk.Printed("OE61A.XML: the file cannot be read.")) << desk.Out();
    EXPECT_FALSE(desk.Printed(R"j("type":"dump")j")) << desk.Out();
}

}  // namespace
}  // namespace deleteitemsdesk
