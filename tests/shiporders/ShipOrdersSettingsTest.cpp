#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShipOrdersFaultFixture.h"
#include "frame/ScreenEvents.h"

// File > Settings and File > Log Files of the Ship Orders screen in a container that hears (and
// may refuse) their clicks; what the user sees of Settings and Reset Defaults is in
// ShipOrdersSettingsDeskTest.
namespace shipordertest {
namespace {

// Records the container's click events; refuses the command named in `refuse`.
class ClickRecorder : public qz::ScreenEvents {
  public:
    void BeforeCtlClick(const std::string&, const std::string& control,
                        std::int32_t& status) override {
        clicks.push_back("before " + control);
        if (control == refuse) status = 1;
    }
    void AfterCtlClick(const std::string&, const std::string& control) override {
        clicks.push_back("after " + control);
    }
    std::vector<std::string> clicks;
    std::string refuse;
};

class ShipOrdersSettingsTest : public ShipOrdersOpenFixture {
  protected:
    void SetUp() override {
        ShipOrdersOpenFixture::SetUp();
        if (HasFatalFailure()) return;
        Harness().Screen().SetEventSink(&events_);
    }
    // The recorder goes before the screen (the fixture's base holds it).
    void TearDown() override {
        if (Opened()) Harness().Screen().SetEventSink(nullptr);
    }

    ClickRecorder events_;
};

TEST_F(ShipOrdersSettingsTest, AContainerThatRefusesStopsSettings) {
    events_.refuse = "mnuFile_Settings_Click";
    Harness().Click("mnuFile_Settings");
    EXPECT_TRUE(Harness().ui.modalForms.Shown().empty());
    EXPECT_EQ(events_.clicks, (std::vector<std::string>{"before mnuFile_Settings_Click"}));
}

TEST_F(ShipOrdersSettingsTest, LogFilesOpensAnExistingLogFolderOnly) {
    const std::string folder = Harness().Screen().Connection().getLogPath();
    fs::remove_all(folder);
    Harness().Click("mnuFile_LogFiles");
    EXPECT_TRUE(Harness().shell->Requests().empty());
    EXPECT_EQ(Harness().ui.messageBoxes.Boxes().size(), 1u);
    EXPECT_EQ(events_.clicks, (std::vector<std::string>{"before mnuFile_LogFiles_Click"}));

    fs::create_directories(folder);
    events_.clicks.clear();
    Harness().Click("popmnuFile_LogFiles");
    ASSERT_EQ(Harness().shell->Requests().size(), 1u);
    EXPECT_EQ(Harness().shell->Requests()[0].target, platform::os::ShellTarget::kFolder);
    EXPECT_EQ(events_.clicks, (std::vector<std::string>{"before mnuFile_LogFiles_Click",
                                                        "after mnuFile_LogFiles_Click"}));

    events_.refuse = "mnuFile_LogFiles_Click";
    Harness().Click("mnuFile_LogFiles");
    EXPECT_EQ(Harness().shell->Requests().size(), 1u);
}

}  // namespace
}  // namespace shipordertest
