#include <gtest/gtest.h>

#include "frame/FrameFakes.h"
#include "frame/PeripheryFakes.h"
#include "frame/TestScreen.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScriptedPopupMenus.h"

namespace qz::testing {
namespace {

namespace ui = platform::ui;

// Counts the Import runs the frame lets through.
class ImportingScreen : public TestScreen {
public:
    using TestScreen::TestScreen;
    int imports = 0;

protected:
    void ImportHook() override { ++imports; }
};

class ScreenMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakes.managers->available = AllModules("AccpacQZ6101");
        fakes.desktop = desktop;
        fakes.ui.popupMenus = &popups;
    }
    ImportingScreen& Open(std::set<std::string> rights) {
        fakes.Session().rights = std::move(rights);
        screen = std::make_unique<ImportingScreen>(fakes.Services());
        screen->SetEventSink(&events);
        screen->Initialize();
        screen->InitProperties();
        screen->Show();
        return *screen;
    }
    FakeLink& Link() { return *fakes.Session().links.front(); }

    FakePlatform fakes;
    ui::ScriptedPopupMenus popups;
    EventLog events;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<ImportingScreen> screen;
};

TEST_F(ScreenMenusTest, CustomizeIsHiddenAndRefusedAtRunTimeForAUserWithoutTheAdminRight) {
    Open({"QZSHIPOE  "});
    ASSERT_TRUE(screen->UIAppIsOpen());
    EXPECT_FALSE(screen->Child("mnuFile_Customize")->Visible());
    EXPECT_FALSE(screen->Child("popmnuFile_Customize")->Visible());
    screen->Child("mnuFile_Customize")->RaiseClick();
    screen->Customize();
    EXPECT_EQ(desktop->customizeBoxRequests, 0);
    EXPECT_EQ(std::count(Link().asked.begin(), Link().asked.end(), "**ADMIN**"), 3);
}

TEST_F(ScreenMenusTest, CustomizeReachesTheBoxForAnAdministrator) {
    Open({"**ADMIN**"});
    EXPECT_TRUE(screen->Child("mnuFile_Customize")->Visible());
    screen->Child("popmnuFile_Customize")->RaiseClick();
    EXPECT_EQ(desktop->customizeBoxRequests, 1);
}

TEST_F(ScreenMenusTest, ImportRunsOnlyForAUserWhoHoldsTheImportRightWhenItRuns) {
    Open({"QZSHIPOE  "});
    screen->Child("mnuFile_Import")->RaiseClick();
    EXPECT_EQ(screen->imports, 0);
    Link().rights.insert("QZIMPORT  ");
    screen->Child("popmnuFile_Import")->RaiseClick();
    EXPECT_EQ(screen->imports, 1);
}

TEST_F(ScreenMenusTest, ThePopupOpensOnRequestOnTheRightButtonAndOnTheContextMenuKeyOnlyWhileOpen) {
    Open({"QZSHIPOE  "});
    screen->ShowMenus();
    screen->MouseDown(2, 300, 450);
    screen->MouseDown(1, 300, 450);
    screen->KeyUp(93);
    ASSERT_EQ(popups.Popups().size(), 3u);
    EXPECT_EQ(popups.Popups()[0].menu, "popmnuTopLevel");
    EXPECT_EQ(popups.Popups()[1].x, 300);
    screen->CloseUIApp();
    screen->ShowMenus();
    EXPECT_EQ(popups.Popups().size(), 3u);
}

TEST_F(ScreenMenusTest, PopupEntriesRunTheirTwinsCommands) {
    Open({"QZSHIPOE  "});
    popups.Queue("popmnuFile_Close");
    screen->ShowMenus();
    EXPECT_FALSE(screen->UIAppIsOpen());
}

TEST_F(ScreenMenusTest, StandardEntriesCarryTheirHelpContextIds) {
    Open({"QZSHIPOE  "});
    const std::pair<const char*, long> expected[] = {
        {"mnuFile", 0}, {"popmnuFile_Customize", 150}, {"APP_Close_Button", 140}, {"mnuFile_Close", 140},
        {"mnuHelp_Contents", 601}, {"popmnuHelp_About", 621}};
    for (const auto& [name, id] : expected) EXPECT_EQ(screen->Child(name)->HelpContextID(), id) << name;
}

TEST_F(ScreenMenusTest, TheHelpFileFollowsTheOpenScreenAndFallsBackToEnglish) {
    Open({"QZSHIPOE  "});
    EXPECT_EQ(screen->HelpFile(), "/help/QZ61AENG.chm");
    screen->CloseUIApp();
    EXPECT_EQ(screen->HelpFile(), "");
}

TEST_F(ScreenMenusTest, ACustomisationProfileHidesItsControls) {
    desktop->hidden = {"afeOrderFrom"};
    Open({"QZSHIPOE  "});
    EXPECT_FALSE(screen->Child("afeOrderFrom")->Visible());
    desktop->hidden = {"noSuchControl"};
    screen->CloseUIApp();
    fakes.Session().opened = true;
    screen->Show();
    EXPECT_TRUE(screen->Child("afeOrderFrom")->Visible());
}

}  // namespace
}  // namespace qz::testing
