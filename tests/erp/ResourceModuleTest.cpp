/*
 * Checks the loading of screen texts, pictures and raw data from a module's folder. Each test
 * writes small files into a scratch folder and loads them, first through ResourceModule directly
 * and at the end through SessionManager, which picks the folder from the application and the
 * language. A module that cannot be loaded throws, while a single missing entry gives an empty
 * result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ErpFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/erp/ResourceModule.h"

namespace erptest {
namespace {

class ResourceModuleTest : public ::testing::Test {
  protected:
    void Write(const fs::path& path, const std::string& content) {
        fs::create_directories(path.parent_path());
        // Binary mode keeps the line ends exactly as given. The unnamed stream closes at the end
        // of the statement, so the file is complete before it is loaded.
        std::ofstream(path, std::ios::binary) << content;
    }

    testsupport::ScratchFolder folder_{"qzerp-"};
    fs::path root_{folder_.Path()};
};

TEST_F(ResourceModuleTest, TextsPicturesAndRawData) {
    // A tab parts number and text. The lines cover a remark, a Windows line end, an empty line, an
    // entry with empty text, and escapes written as backslash and letter, which become real
    // control characters.
    Write(root_ / "AccpacQZ6101" / "ENG.txt",
          "# screen texts\n101\tQ/Z Ship Orders\r\n\n1001\tLine one\\r\\nLine two\\t\\\\end\n"
          "1002\t\n");
    Write(root_ / "AccpacQZ6101" / "ENG" / "pictures" / "101.ico", "ICON");
    Write(root_ / "AccpacQZ6101" / "ENG" / "data" / "RCDATA" / "101.txt", "Name,Tahoma\n");
    ResourceModule module = ResourceModule::Load(root_.string(), "AccpacQZ6101", "eng");
    EXPECT_EQ(module.Language(), "ENG");
    EXPECT_EQ(module.Text(101), "Q/Z Ship Orders");
    EXPECT_EQ(module.Text(1001), "Line one\r\nLine two\t\\end");
    // Text() gives "" for an empty entry and for an absent one; HasText() tells them apart.
    EXPECT_TRUE(module.HasText(1002));
    EXPECT_EQ(module.Text(1002), "");
    EXPECT_EQ(module.Text(9999), "");
    ASSERT_TRUE(module.Picture(101).has_value());
    EXPECT_EQ(module.Picture(101)->data, (Bytes{'I', 'C', 'O', 'N'}));
    EXPECT_FALSE(module.Picture(102).has_value());
    ASSERT_TRUE(module.RawData("RCDATA", 101).has_value());
    EXPECT_FALSE(module.RawData("RCDATA", 102).has_value());
    EXPECT_FALSE(module.RawData("../ENG", 101).has_value());
}

TEST_F(ResourceModuleTest, MissingOrBadModuleFailsWithFive) {
    // The second line has no tab, and this one bad line makes the whole load fail.
    Write(root_ / "QZ61A" / "ENG.txt", "101\tQ/Z\nnot a line\n");
    // In order: no file for the language, no such module, a bad line, and two names that would
    // lead out of the module's folder.
    const char* modules[][2] = {
        {"QZ61A", "FRA"}, {"NOPE", "ENG"}, {"QZ61A", "ENG"}, {"..", "ENG"}, {"QZ61A", "../ENG"}};
    for (const auto& m : modules) {
        try {
            ResourceModule::Load(root_.string(), m[0], m[1]);
            // Reached only when Load did not throw.
            ADD_FAILURE() << m[0] << m[1];
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.Number(), 5) << m[0] << m[1];
        }
    }
}

TEST_F(ResourceModuleTest, SessionManagerLoadsTheThreeModulesByLanguage) {
    Installation installation(folder_.Path());
    // Each file holds its module's name as text 101, which shows which folder was opened. The
    // product's folder is the application id followed by the version.
    for (const char* module : {"AccpacQZ6101", "QZ61A", "ACCPACTmplRes"})
        Write(fs::path(installation.ResourcesFolder()) / module / "ENG.txt",
              std::string("101\t") + module + "\n");
    SessionManager manager(installation);
    manager.SetAppID("QZ");
    manager.SetAppVersion("61A");
    EXPECT_EQ(manager.OpenScreenResources("AccpacQZ6101").Text(101), "AccpacQZ6101");
    EXPECT_EQ(manager.OpenProductResources().Text(101), "QZ61A");
    EXPECT_EQ(manager.OpenTemplateResources().Text(101), "ACCPACTmplRes");
    // There are only English files, and a missing language is an error: the manager does not fall
    // back to English.
    manager.SetLanguage("FRA");
    EXPECT_THROW(manager.OpenTemplateResources(), PlatformError);
}

}  // namespace
}  // namespace erptest
