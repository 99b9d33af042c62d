/*
 * Checks reading and writing of INI files through GetPrivateProfileString and
 * WritePrivateProfileString on a real file in a scratch folder. A test lays down the file's bytes
 * or lets a write create it, makes its calls, then compares the returned text or the bytes left in
 * the file, so line ends and line order count as part of the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/os/FileSystem.h"
#include "platform/os/ProfileStrings.h"
#include "testsupport/ScratchFolder.h"

namespace platform::os {
namespace {

using namespace std::string_literals;

class ProfileStringsTest : public ::testing::Test {
  protected:
    std::filesystem::path Ini() const { return folder_ / "settings.ini"; }
    // An empty optional asks for a list: no section lists the section names, a section without a
    // key lists its keys. "dflt" occurs in none of the files written here, so getting it back
    // means that nothing was found.
    std::string Get(std::optional<std::string_view> section, std::optional<std::string_view> key,
                    std::string_view fallback = "dflt", std::size_t size = kProfileBufferSize) {
        return GetPrivateProfileString(section, key, fallback, Ini(), size);
    }
    testsupport::ScratchFolder folder_;
};

TEST_F(ProfileStringsTest, ReadsValuesAsThePlatformDoes) {
    folder_.Write("settings.ini",
                  "; shared settings\n[MENU]\nQZ6203 = no \nQZ6204=\n"
                  "[ShipOrders]\r\nPostMode=  \"quoted value\"  \nSingle='x'\nHalf=\"x\n"
                  "[menu]\nQZ6205=second section of the same name is not read\n");
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"MENU", "QZ6203", "no"},
        {"menu", "qz6203", "no"},                    // names ignore case
        {"MENU", "QZ6204", ""},                      // present but empty: not the default
        {"MENU", "QZ6205", "dflt"},                  // only the first [MENU] counts
        {"ShipOrders", "PostMode", "quoted value"},  // blanks and one pair of quotes go
        {"ShipOrders", "Single", "x"},
        {"ShipOrders", "Half", "\"x"},
        {"Missing", "PostMode", "dflt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
    // The s suffix keeps the inner NULs, which would end a plain C string after MENU. Each name
    // carries its own NUL, and the second [menu] is not listed again.
    EXPECT_EQ(Get(std::nullopt, std::nullopt), "MENU\0ShipOrders\0"s);
    EXPECT_EQ(Get("ShipOrders", std::nullopt), "PostMode\0Single\0Half\0"s);
}

TEST_F(ProfileStringsTest, MissingFileSectionOrKeyGivesTheDefaultWithoutTrailingBlanks) {
    EXPECT_EQ(Get("A", "B", "value  "), "value");
    EXPECT_EQ(Get(std::nullopt, std::nullopt, "none"), "none");
    folder_.Write("settings.ini", "[A]\n");
    EXPECT_EQ(Get("A", std::nullopt, "none"), "");  // an empty section is no missing section
    EXPECT_EQ(Get("B", std::nullopt, "none"), "none");
}

TEST_F(ProfileStringsTest, LongValuesAndListsAreCutToTheBuffer) {
    std::string longValue(9000, 'v');
    folder_.Write("settings.ini", "[S]\nk=" + longValue + "\nabc=1\ndef=2\n");
    EXPECT_EQ(Get("S", "k"), std::string(8191, 'v'));
    EXPECT_EQ(Get("S", "k", "", 4), "vvv");
    // k, abc and def with a NUL after each need 10 characters; size 8 leaves room for 8 - 2 = 6,
    // so def is dropped.
    EXPECT_EQ(Get("S", std::nullopt, "", 8), "k\0abc\0"s);  // fits with its final NUL
    EXPECT_EQ(Get("S", std::nullopt, "", 7), "k\0abc"s);    // cut to size - 2
    EXPECT_EQ(Get("S", "missing", "long default", 5), "long");
    folder_.Write("settings.ini", "[S]\nk=\xC3\xA9t\xC3\xA9\n");  // "été"
    // Size 3 leaves two characters, é and t, which take three bytes in UTF-8.
    EXPECT_EQ(Get("S", "k", "", 3), "\xC3\xA9t");                 // characters, not bytes
}

TEST_F(ProfileStringsTest, WritingCreatesFileSectionAndKey) {
    ASSERT_TRUE(WritePrivateProfileString("MENU", "QZ6201", "YES", Ini()));
    ASSERT_TRUE(WritePrivateProfileString("MENU", "QZ6202", "no", Ini()));
    ASSERT_TRUE(WritePrivateProfileString("Other", "k", "v", Ini()));
    // Finds the key whatever its case and replaces its line in place: the key takes the new
    // spelling, the section line keeps its own.
    ASSERT_TRUE(WritePrivateProfileString("menu", "qz6201", "1", Ini()));
    EXPECT_EQ(folder_.Read("settings.ini"), "[MENU]\nqz6201=1\nQZ6202=no\n[Other]\nk=v\n");
}

TEST_F(ProfileStringsTest, WritingKeepsEveryOtherLine) {
    folder_.Write("settings.ini", "; top\r\n[A]\r\nx=1\r\n; note\r\nbroken line\r\n\r\n[B]\r\n");
    // The new entry goes after the section's last line that is not blank, ahead of the empty line
    // before [B], and takes the file's CRLF line end.
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", Ini()));
    EXPECT_EQ(folder_.Read("settings.ini"),
              "; top\r\n[A]\r\nx=1\r\n; note\r\nbroken line\r\ny=2\r\n\r\n[B]\r\n");
}

TEST_F(ProfileStringsTest, DeletesKeysAndSections) {
    folder_.Write("settings.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n[C]\n");
    // No value deletes the key; no key, as in the next call, deletes the section with its entries.
    ASSERT_TRUE(WritePrivateProfileString("a", "X", std::nullopt, Ini()));
    ASSERT_TRUE(WritePrivateProfileString("B", std::nullopt, std::nullopt, Ini()));
    // Deleting what is not there succeeds and changes nothing.
    ASSERT_TRUE(WritePrivateProfileString("A", "gone", std::nullopt, Ini()));
    EXPECT_EQ(folder_.Read("settings.ini"), "[A]\ny=2\n[C]\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "x", std::nullopt, folder_ / "none.ini"));
    EXPECT_FALSE(FileExists(folder_ / "none.ini"));
}

TEST_F(ProfileStringsTest, RefusesWritesThatWouldBreakTheFile) {
    folder_.Write("settings.ini", "[A]\nx=1\n");
    EXPECT_FALSE(WritePrivateProfileString(std::nullopt, "x", "1", Ini()));
    // A line break in the value would start a second line, '=' in a key would move the split
    // between key and value, and ']' would end the section name early.
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "two\nlines", Ini()));
    EXPECT_FALSE(WritePrivateProfileString("A", "a=b", "1", Ini()));
    EXPECT_FALSE(WritePrivateProfileString("A]", "x", "1", Ini()));
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", folder_ / "no-folder" / "a.ini"));
    EXPECT_EQ(folder_.Read("settings.ini"), "[A]\nx=1\n");
}

TEST_F(ProfileStringsTest, BrokenLinesAreSkippedAndNamed) {
    folder_.Write("settings.ini",
                  "orphan=1\n[A]\nx=1\nno equals sign\n=nokey\n[B\ny=2\n[C]\nz=3\n");
    EXPECT_EQ(Get("A", "x"), "1");
    EXPECT_EQ(Get("A", "y"), "dflt");  // after a broken section line, in no section
    EXPECT_EQ(Get("C", "z"), "3");
    EXPECT_EQ(Get(std::nullopt, std::nullopt), "A\0C\0"s);
    std::vector<std::string> problems = ProfileFileProblems(Ini());
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0], "INI file '" + Ini().string() +
                               "', line 1: entry outside a section; the line is skipped");
    EXPECT_NE(problems[1].find("line 4: line without '='"), std::string::npos);
    EXPECT_NE(problems[2].find("line 5: entry without a key name"), std::string::npos);
    EXPECT_NE(problems[3].find("line 6: section line without a closing ']'"), std::string::npos);
    EXPECT_NE(problems[4].find("line 7: entry outside a section"), std::string::npos);
}

}  // namespace
}  // namespace platform::os
