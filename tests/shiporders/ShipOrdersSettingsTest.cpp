// File > Settings and File > Log Files of Ship Orders through qzdesk, in a container that hears
// (and may refuse) their clicks; what the user sees of Settings and Reset Defaults is in
// ShipOrdersSettingsDeskTest.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/DemoInstaller.h"
#include "frame/AccpacPaths.h"
#include "platform/erp/Installation.h"
#include "testsupport/ScreenDeskRun.h"

namespace shipsettingsrefusal {
namespace {

using testsupport::ScreenDeskRun;

// Drives the two File menu entries through scripted desk runs and checks the outcome from the
// events each run prints. A container hears a Before event carrying a status, 0 to let the click
// go on or 1 to refuse it, and an After event once the click has done its work. Clicks reduces
// those lines to short strings, so one vector comparison checks order, status and absence
// together.
class ShipOrdersSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    // The container's click events of the last run, as "before NAME STATUS" and "after NAME".
    std::vector<std::string> Clicks() const {
        std::vector<std::string> clicks;
        // The closing quote in the filter keeps to event names that end in CtlClick, so both the
        // Before and After events match.
        for (const std::string& line : desk.Lines("CtlClick\"")) {
            const std::string control = Field(line, "control");
            if (line.find("\"BeforeCtlClick\"") != std::string::npos) {
                const auto at = line.find("\"status\":");
                // The status is a bare number, which Field cannot read; the 9 skips the characters
                // of "status": and one digit is taken, giving "before mnuFile_Settings_Click 1".
                clicks.push_back("before " + control + " " + line.substr(at + 9, 1));
            } else {
                clicks.push_back("after " + control);
            }
        }
        return clicks;
    }
    // The named field must be in the line with a quoted value, since a failed find is not checked.
    static std::string Field(const std::string& line, const std::string& name) {
        const std::string key = "\"" + name + "\":\"";
        const auto from = line.find(key) + key.size();
        return line.substr(from, line.find('"', from) - from);
    }
    std::string LogFolder() const {
        return (std::filesystem::path(platform::erp::Installation(desk.Demo().Root())
                                          .CompanyFolder(demo::DemoInstaller::kCompanyId)) /
                qz::AccpacPaths::kProductFamily)
            .string();
    }

    ScreenDeskRun desk{"QZ6101"};
};

TEST_F(ShipOrdersSettingsTest, AContainerThatRefusesStopsSettings) {
    ASSERT_EQ(desk.Run("refuse mnuFile_Settings_Click\n"
                       "menu mnuFile_Settings\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Lines(R"j("event":"FormShown")j").empty()) << desk.Out();
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"before mnuFile_Settings_Click 1"}))
        << desk.Out();
}

TEST_F(ShipOrdersSettingsTest, LogFilesOpensAnExistingLogFolderOnly) {
    // The first half needs the folder absent, or the click would take the opening path.
    ASSERT_FALSE(std::filesystem::exists(LogFolder()));
    ASSERT_EQ(desk.Run("menu mnuFile_LogFiles\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.Lines(R"j("event":"ShellOpen")j").empty()) << desk.Out();
    EXPECT_EQ(desk.Lines(R"j({"type":"msgbox")j").size(), 1u) << desk.Out();
    // Status 0 with no After event: the container agreed, but the click ended at the message box.
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"before mnuFile_LogFiles_Click 0"}))
        << desk.Out();

    std::filesystem::create_directories(LogFolder());
    // The refusal comes after the popup click, so that one succeeds and only the second is
    // stopped.
    ASSERT_EQ(desk.Run("menu popmnuFile_LogFiles\n"
                       "refuse mnuFile_LogFiles_Click\n"
                       "menu mnuFile_LogFiles\n"),
              0)
        << desk.Out();
    const auto opened = desk.Lines(R"j("event":"ShellOpen")j");
    // Two clicks but one opening, because the refused click must not reach the shell.
    ASSERT_EQ(opened.size(), 1u) << desk.Out();
    EXPECT_EQ(Field(opened[0], "target"), "folder") << opened[0];
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"before mnuFile_LogFiles_Click 0",
                                                  "after mnuFile_LogFiles_Click",
                                                  "before mnuFile_LogFiles_Click 1"}))
        << desk.Out();
}

}  // namespace
}  // namespace shipsettingsrefusal
