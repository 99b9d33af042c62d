/*
 * Checks how the menus, the popup, the help settings and the customisation profiles of an opened
 * screen respond to the user's rights. Open places the rights in the fake session, then builds and
 * shows a screen. The tests click its controls by name and read the effect from the fake desktop,
 * the scripted popups or the import counter. Rights count when the screen opens, for what is
 * visible, and again when a command runs, so hidden entries are clicked on purpose. HelpIDsTest
 * needs none of this and works on a bare form.
 */
#include <gtest/gtest.h>

#include "frame/FrameFakes.h"
#include "frame/HelpIDs.h"
#include "frame/PeripheryFakes.h"
#include "frame/ScreenMenus.h"
#include "frame/TestScreen.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScriptedPopupMenus.h"

namespace qz::testing {
namespace {

namespace ui = platform::ui;

// Counts the Import runs the frame lets through.
class ImportingScreen : public TestScreen {
  public:
    using TestScreen::TestScreen;
    // Stays at 0 when a click is refused, because only the hook below raises it.
    int imports = 0;

  protected:
    void ImportHook() override { ++imports; }
    bool HasImport() const override { return true; }
};

class ScreenMenusTest : public ::testing::Test {
  protected:
    // The desktop and the popups must be in place before Open, which builds the screen from
    // fakes.Services().
    void SetUp() override {
        fakes.managers->available = AllModules("AccpacQZ6101");
        fakes.desktop = desktop;
        fakes.ui.popupMenus = &popups;
    }
    ImportingScreen& Open(std::set<std::string> rights) {
        // Set before the screen is built, so the rights are there when opening asks for them and
        // decides which entries to show.
        fakes.Session().rights = std::move(rights);
        screen = std::make_unique<ImportingScreen>(fakes.Services());
        screen->SetEventSink(&events);
        screen->Initialize();
        screen->InitProperties();
        screen->Show();
        return *screen;
    }
    // Changing this link's rights affects a screen that is already open. It needs an earlier
    // successful Open, as the list of links must not be empty.
    FakeLink& Link() { return *fakes.Session().links.front(); }

    FakePlatform fakes;
    ui::ScriptedPopupMenus popups;
    EventLog events;
    // Shared with the fakes, so a test can prepare it before Open and read its counters
    // afterwards.
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<ImportingScreen> screen;
};

TEST_F(ScreenMenusTest, CustomizeIsHiddenAndRefusedAtRunTimeForAUserWithoutTheAdminRight) {
    Open({"QZSHIPOE  "});
    ASSERT_TRUE(screen->UIAppIsOpen());
    EXPECT_FALSE(screen->Child("mnuFile_Customize")->Visible());
    EXPECT_FALSE(screen->Child("popmnuFile_Customize")->Visible());
    // RaiseClick reaches the handler although the entry is hidden, so the refusal has to come from
    // the command's own check.
    screen->Child("mnuFile_Customize")->RaiseClick();
    screen->Customize();
    EXPECT_EQ(desktop->customizeBoxRequests, 0);
    // Once while opening, once for the click and once for the direct call: the right is asked anew
    // each time, not remembered.
    EXPECT_EQ(std::count(Link().asked.begin(), Link().asked.end(), "**ADMIN**"), 3);
}

TEST_F(ScreenMenusTest, CustomizeReachesTheBoxForAnAdministrator) {
    // The administrator right is enough by itself to open the screen; the ship right isn't held
    // here.
    Open({"**ADMIN**"});
    EXPECT_TRUE(screen->Child("mnuFile_Customize")->Visible());
    screen->Child("popmnuFile_Customize")->RaiseClick();
    EXPECT_EQ(desktop->customizeBoxRequests, 1);
}

TEST_F(ScreenMenusTest, ImportRunsOnlyForAUserWhoHoldsTheImportRightWhenItRuns) {
    Open({"QZSHIPOE  "});
    EXPECT_FALSE(screen->Child("mnuFile_Import")->Visible());
    screen->Child("mnuFile_Import")->RaiseClick();
    EXPECT_EQ(screen->imports, 0);
    // Granted on the open link after the entry was hidden. The next click gets through, which
    // shows that the check is made when the import runs.
    Link().rights.insert("QZIMPORT  ");
    screen->Child("popmnuFile_Import")->RaiseClick();
    EXPECT_EQ(screen->imports, 1);
}

// Answers BeforeCtlClick with the status it is given.
struct ClickStatus : EventLog {
    // With 0 the command goes ahead, with 1 the container stops it.
    std::int32_t status = 0;
    std::vector<std::string> clicks;
    void BeforeCtlClick(const std::string&, const std::string& control,
                        std::int32_t& pStatus) override {
        // Each call is recorded whatever the status, so the list also shows the clicks that were
        // stopped.
        clicks.push_back("before " + control);
        pStatus = status;
    }
    void AfterCtlClick(const std::string&, const std::string& control) override {
        clicks.push_back("after " + control);
    }
};

TEST_F(ScreenMenusTest, PrintSetupRunsForTheProgramUnlessTheContainerStopsIt) {
    Open({"QZSHIPOE  "});
    ClickStatus container;
    // Attached only after opening, so this sink sees nothing but the clicks made below.
    screen->SetEventSink(&container);
    screen->Child("popmnuFile_PrintSetup")->RaiseClick();
    EXPECT_EQ(desktop->printSetups, (std::vector<std::string>{"QZ6101"}));
    container.status = 1;
    screen->Child("mnuFile_PrintSetup")->RaiseClick();
    EXPECT_EQ(desktop->printSetups.size(), 1u);
    // The stopped click leaves a "before" without an "after", since AfterCtlClick follows only a
    // command that was allowed to run.
    EXPECT_EQ(container.clicks,
              (std::vector<std::string>{"before mnuFile_PrintSetup", "after mnuFile_PrintSetup",
                                        "before mnuFile_PrintSetup"}));
}

TEST_F(ScreenMenusTest, ImportShowsForAUserWithTheRight) {
    Open({"QZSHIPOE  ", "QZIMPORT  "});
    EXPECT_TRUE(screen->Child("mnuFile_Import")->Visible());
    EXPECT_TRUE(screen->Child("popmnuFile_Import")->Visible());
}

TEST_F(ScreenMenusTest, ThePopupOpensOnRequestOnTheRightButtonAndOnTheContextMenuKeyOnlyWhileOpen) {
    Open({"QZSHIPOE  "});
    screen->ShowMenus();
    screen->MouseDown(2, 300, 450);
    screen->MouseDown(1, 300, 450);
    screen->KeyUp(93);
    // ShowMenus, mouse button 2 and key 93 each open the popup, while button 1 doesn't: four
    // calls, three popups.
    ASSERT_EQ(popups.Popups().size(), 3u);
    EXPECT_EQ(popups.Popups()[0].menu, "popmnuTopLevel");
    // Entry 1 is the right click, so its x must be the 300 passed to MouseDown.
    EXPECT_EQ(popups.Popups()[1].x, 300);
    screen->CloseUIApp();
    screen->ShowMenus();
    // Still three, because a closed screen ignores the request.
    EXPECT_EQ(popups.Popups().size(), 3u);
}

TEST_F(ScreenMenusTest, PopupEntriesRunTheirTwinsCommands) {
    Open({"QZSHIPOE  "});
    // Queued before the popup opens, as the name is the answer the scripted popup gives in place
    // of a user's choice.
    popups.Queue("popmnuFile_Close");
    screen->ShowMenus();
    EXPECT_FALSE(screen->UIAppIsOpen());
}

TEST_F(ScreenMenusTest, StandardEntriesCarryTheirHelpContextIds) {
    Open({"QZSHIPOE  "});
    // A menu entry and the button for the same command share an id, as with 140 for closing. The
    // top-level mnuFile keeps 0.
    const std::pair<const char*, long> expected[] = {
        {"mnuFile", 0},         {"popmnuFile_Customize", 150}, {"APP_Close_Button", 140},
        {"mnuFile_Close", 140}, {"mnuHelp_Contents", 601},     {"popmnuHelp_About", 621}};
    // The name is added to the message so that a failure tells which control is wrong.
    for (const auto& [name, id] : expected)
        EXPECT_EQ(screen->Child(name)->HelpContextID(), id) << name;
}

TEST_F(ScreenMenusTest, TheHelpFileFollowsTheOpenScreenAndFallsBackToEnglish) {
    Open({"QZSHIPOE  "});
    EXPECT_EQ(screen->Menus().HelpFile(), "/help/QZ61AENG.chm");
    screen->CloseUIApp();
    // Once the screen is closed there is no help file to name, so the answer is empty.
    EXPECT_EQ(screen->Menus().HelpFile(), "");
}

TEST_F(ScreenMenusTest, ACustomisationProfileHidesItsControls) {
    // Set before Open because the profile is applied while the screen opens.
    desktop->hidden = {"afeOrderFrom"};
    Open({"QZSHIPOE  "});
    EXPECT_FALSE(screen->Child("afeOrderFrom")->Visible());
    // A name that matches no control is passed over without an error. Reopening also shows the
    // control hidden by the earlier profile again.
    desktop->hidden = {"noSuchControl"};
    screen->CloseUIApp();
    fakes.Session().opened = true;
    screen->Show();
    EXPECT_TRUE(screen->Child("afeOrderFrom")->Visible());
}

}  // namespace
}  // namespace qz::testing

namespace qz::testing {
namespace {

// An id of 0 counts as not set: cmdPlain takes 6101, while cmdOwn keeps its 140.
TEST(HelpIDsTest, OnlyControlsWithoutAnIdGetTheScreensId) {
    platform::ui::Form form("frmIds");
    auto& plain = form.Add<platform::ui::CommandButton>("cmdPlain");
    auto& own = form.Add<platform::ui::CommandButton>("cmdOwn");
    own.SetHelpContextID(140);
    HelpIDs::SetHelpContextIDs(form, 6101);
    EXPECT_EQ(plain.HelpContextID(), 6101);
    EXPECT_EQ(own.HelpContextID(), 140);
    platform::sdk::ACCPACControls wrappers;
    // Created after the first call, so it has no id yet. The second call reaches it through the
    // wrapper collection instead of the form.
    auto& wrappedOnly = form.Add<platform::ui::CommandButton>("cmdWrapped");
    wrappers.Add(wrappedOnly);
    HelpIDs::SetHelpContextIDs(wrappers, 6102);
    EXPECT_EQ(wrappedOnly.HelpContextID(), 6102);
}

}  // namespace
}  // namespace qz::testing
