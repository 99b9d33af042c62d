/*
 * Checks which File menu entries a screen shows and that choosing them reaches the screen's own
 * code. Each entry exists twice, in the menu bar and in the popup menu, and both twins must behave
 * alike. A plain TestScreen stands for screens without settings, and SettingsScreen overrides the
 * hooks and counts their calls.
 */
#include <gtest/gtest.h>

#include "frame/FrameFakes.h"
#include "frame/PeripheryFakes.h"
#include "frame/TestScreen.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScriptedPopupMenus.h"

// The Settings, Reset Defaults and Log Files entries of the File menu, and the popup's top menu.
namespace qz::testing {
namespace {

namespace ui = platform::ui;

// A screen with its own Settings and Reset Defaults, counting the runs the frame lets through.
class SettingsScreen : public TestScreen {
  public:
    using TestScreen::TestScreen;
    int settings = 0;
    int resets = 0;

  protected:
    void SettingsHook() override { ++settings; }
    // This answer and the one for Reset Defaults decide whether the entries are visible;
    // overriding the hook alone would leave them hidden.
    bool HasSettings() const override { return true; }
    void ResetDefaultsHook() override { ++resets; }
    bool HasResetDefaults() const override { return true; }
};

class ScreenFileMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fakes.managers->available = AllModules("AccpacQZ6101");
        fakes.desktop = desktop;
        fakes.ui.popupMenus = &popups;
        fakes.Session().rights = {"QZSHIPOE  "};
    }
    // Opens a screen of the wanted type and returns it under that type, so tests can read its
    // counters. The fixture owns it, and the reference is good until the next Open replaces the
    // screen.
    template <typename Screen>
    Screen& Open() {
        auto opened = std::make_unique<Screen>(fakes.Services());
        Screen& result = *opened;
        screen = std::move(opened);
        screen->Initialize();
        screen->InitProperties();
        screen->Show();
        return result;
    }
    bool Shown(const std::string& name) { return screen->Child(name)->Visible(); }

    FakePlatform fakes;
    ui::ScriptedPopupMenus popups;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    // Declared last and so destroyed first, while the fakes and the popup menus it uses still
    // exist.
    std::unique_ptr<TestScreen> screen;
};

TEST_F(ScreenFileMenuTest, AScreenWithoutSettingsHidesSettingsAndResetDefaultsButKeepsLogFiles) {
    Open<TestScreen>();
    ASSERT_TRUE(screen->UIAppIsOpen());
    for (const char* name : {"mnuFile_Settings", "popmnuFile_Settings", "mnuFile_ResetDefaults",
                             "popmnuFile_ResetDefaults"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }
    EXPECT_TRUE(Shown("mnuFile_LogFiles"));
    EXPECT_TRUE(Shown("popmnuFile_LogFiles"));
}

TEST_F(ScreenFileMenuTest, AScreenWithSettingsShowsThemAndBothTwinsRunTheHooks) {
    auto& opened = Open<SettingsScreen>();
    for (const char* name : {"mnuFile_Settings", "popmnuFile_Settings", "mnuFile_ResetDefaults",
                             "popmnuFile_ResetDefaults"}) {
        EXPECT_TRUE(Shown(name)) << name;
        screen->Child(name)->RaiseClick();
    }
    // Two twins were clicked once each, so each hook ran twice.
    EXPECT_EQ(opened.settings, 2);
    EXPECT_EQ(opened.resets, 2);
    screen->CloseUIApp();
    // A click after the close must not reach the hook, so the count stays at 2.
    screen->Child("mnuFile_Settings")->RaiseClick();
    EXPECT_EQ(opened.settings, 2);
}

TEST_F(ScreenFileMenuTest, ThePopupTopMenuNeverShowsAsAMenuBarYetStillPops) {
    Open<TestScreen>();
    EXPECT_FALSE(Shown("popmnuTopLevel"));
    EXPECT_TRUE(Shown("popmnuFile"));
    EXPECT_TRUE(Shown("mnuFile"));
    // The choice has to be queued before ShowMenus, since the popup takes its answer from the
    // script when it opens.
    popups.Queue("popmnuFile_Close");
    screen->ShowMenus();
    ASSERT_EQ(popups.Popups().size(), 1u);
    EXPECT_EQ(popups.Popups()[0].chosen, "popmnuFile_Close");
}

}  // namespace
}  // namespace qz::testing
