/*
 * Checks reading, writing, listing and deleting entries of INI files through an IniFile object.
 * The object works on a selection: Path, Section, key and Default are set first, and the calls
 * that follow act on whatever is set at that moment. Writes and deletions return nothing and
 * report through SUCCESS, which the tests read right afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Variant.h"
#include "support/IniFile.h"
#include "testsupport/ScratchFolder.h"

namespace {

using platform::Variant;

// GoogleTest builds a new fixture for each test, so neither files nor a selection carry over from
// one test to the next.
class IniFileTest : public ::testing::Test {
  protected:
    testsupport::ScratchFolder dir;
    qz::IniFile ini;
};

TEST_F(IniFileTest, ReadsValuesAndDefaults) {
    ini.Path = dir.Write("a.ini", "[MENU]\nQZ6101=Yes\n[ShipOrders]\nPostMode=2\n");
    ini.Section = "MENU";
    ini.key = "QZ6101";
    EXPECT_EQ(ini.Value(), "Yes");
    EXPECT_TRUE(ini.BooleanValue());
    ini.key = "Missing";
    ini.Default = "dflt";
    EXPECT_EQ(ini.Value(), "dflt");
    ini.Section = "ShipOrders";
    ini.key = "Other";
    EXPECT_EQ(ini.Value(), "dflt");  // the Default set last still holds
    // The Default also feeds BooleanValue. With it cleared, a missing key reads as an empty text
    // and counts as false.
    ini.Default.clear();
    EXPECT_FALSE(ini.BooleanValue());
}

TEST_F(IniFileTest, BooleanWords) {
    ini.Path = dir.File("b.ini");
    ini.Section = "S";
    ini.key = "K";
    // Just yes, true and 1 count as true, and yes does so in any case. Near misses such as "y" and
    // "2" are false.
    for (std::string word : {"yes", "Yes", "YES", "true", "1"}) {
        ini.SetValue(word);
        EXPECT_TRUE(ini.BooleanValue()) << word;
    }
    for (std::string word : {"y", "no", "0", "2"}) {
        ini.SetValue(word);
        EXPECT_FALSE(ini.BooleanValue()) << word;
    }
}

TEST_F(IniFileTest, WritesWithoutNulAndDeletes) {
    ini.Path = dir.File("c.ini");
    ini.Section = "QZ";
    ini.key = "BuildNumber";
    EXPECT_FALSE(ini.SUCCESS());
    // The explicit length of 8 keeps the embedded NUL in the string; a plain literal would stop
    // after 6.1. The value is written without the NUL and reads back as 6.1.250.
    ini.SetValue(std::string("6.1\0.250", 8));
    EXPECT_TRUE(ini.SUCCESS());
    EXPECT_EQ(ini.Value(), "6.1.250");
    ini.key = "Second";
    ini.SetValue("x");
    std::vector<std::string> keys;
    // Starting at -1 shows that the call really set the count, even where the answer is 0.
    int count = -1;
    ini.EnumerateCurrentSection(keys, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"BuildNumber", "Second"}));
    // Each key name is followed by a NUL: 11 + 1 for BuildNumber and 6 + 1 for Second make 19.
    EXPECT_EQ(ini.INISection(), std::string("BuildNumber\0Second\0", 19));
    // The selection still points at Second, so that key goes and BuildNumber stays.
    ini.DeleteKey();
    EXPECT_TRUE(ini.SUCCESS());
    ini.EnumerateCurrentSection(keys, count);
    EXPECT_EQ(count, 1);
    ini.DeleteSection();
    ini.EnumerateAllSections(keys, count);
    EXPECT_EQ(count, 0);
    // A "]" would end the section header early, so such a name is refused and nothing is thrown.
    ini.Section = "Bad]Name";
    ini.SetValue("x");
    EXPECT_FALSE(ini.SUCCESS());
}

TEST_F(IniFileTest, MissingFileAnswersNothing) {
    ini.Path = dir.File("none.ini");
    // The leftover entry proves that the list is emptied even when there is no file to read.
    std::vector<std::string> sections = {"stale"};
    int count = -1;
    ini.EnumerateAllSections(sections, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(sections.empty());
}

TEST_F(IniFileTest, CreateLeavesAnExistingFileUntouched) {
    std::string path = dir.Write("d.ini", "[A]\nk=v\n");
    EXPECT_TRUE(ini.Create(path));
    EXPECT_EQ(testsupport::ScratchFolder::ReadFile(path), "[A]\nk=v\n");
    EXPECT_TRUE(ini.Create(dir.File("new.ini")));
    EXPECT_EQ(testsupport::ScratchFolder::ReadFile(dir.File("new.ini")), "");
    // Create makes a file but not the folder it should lie in.
    EXPECT_FALSE(ini.Create(dir.File("nofolder/x.ini")));
}

TEST_F(IniFileTest, BrokenLinesAreReportedAndKept) {
    // Without its closing bracket, [MENU is no header, so the entry below it belongs to no
    // section. Together with the line lacking "=", that makes three problems.
    std::string path = dir.Write("e.ini", "[MENU\nQZ6101=Yes\n[Good]\nno equals sign\nKey=Value\n");
    ini.Path = path;
    ini.Section = "Good";
    ini.key = "Key";
    EXPECT_EQ(ini.Value(), "Value");
    std::vector<std::string> problems = ini.FileProblems();
    ASSERT_EQ(problems.size(),
              3u);  // the broken header, the entry outside a section, the line without "="
    EXPECT_NE(problems[0].find("line 1"), std::string::npos);
    ini.key = "Added";
    ini.SetValue("1");
    ASSERT_TRUE(ini.SUCCESS());
    // Adding a key must not tidy up the file: lines that could not be understood are written back
    // as they were.
    std::string text = testsupport::ScratchFolder::ReadFile(path);
    EXPECT_NE(text.find("[MENU\n"), std::string::npos);
    EXPECT_NE(text.find("no equals sign\n"), std::string::npos);
    EXPECT_NE(text.find("Added=1"), std::string::npos);
}

TEST(IniFileNumbers, CLngDefault) {
    EXPECT_EQ(qz::IniFile::CLngDefault(Variant("12"), 0), 12);
    EXPECT_EQ(qz::IniFile::CLngDefault(Variant("abc"), 7), 7);
    EXPECT_EQ(qz::IniFile::CLngDefault(Variant("99999999999"), 7), 7);
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text that is no number,
    // or is too large for 32 bits, gives the default.
    EXPECT_EQ(qz::IniFile::CLngDefault(Variant("2.5"), 7), 2);
    EXPECT_EQ(qz::IniFile::CLngDefault(Variant("3.5"), 7), 4);
}

}  // namespace
