/*
 * Tests what RunCommand puts around the body of a command: the Before event, the busy state, the
 * After event and the clearing of the error queue. A small screen declares which controls are
 * disabled or hidden while busy and which need rows, and it counts the calls of its AfterBusyHook.
 * The click log records the events and can cancel a command, while the command bodies sample the
 * controls as they run.
 */
#include <gtest/gtest.h>

#include "frame/CommandScreen.h"
#include "frame/FrameFakes.h"
#include "frame/ScreenRequests.h"
#include "frame/TestScreen.h"
#include "platform/erp/Session.h"
#include "platform/ui/AccpacGrid.h"
#include "platform/ui/CommandButton.h"

// The command envelope and the declared busy state of CommandScreen.
namespace qz::testing {
namespace {

namespace ui = platform::ui;

// A screen with a Load button, a grid that needs rows and a Process button a run hides.
class CommandTestScreen : public CommandScreen {
  public:
    explicit CommandTestScreen(ScreenServices services)
        : CommandScreen(TestConstants(), std::move(services)) {
        Surface().Add<ui::CommandButton>("cmdLoad");
        Surface().Add<ui::AccpacGrid>("agRows");
        Surface().Add<ui::CommandButton>("cmdProcess");
        // cmdProcess is both hidden during a run and dependent on rows. It therefore disappears
        // while busy, and its enabled state is settled from HasRows when the run ends.
        DeclareBusyControls({.disabled = {"cmdLoad"},
                             .needRows = {"agRows", "cmdProcess"},
                             .hidden = {"cmdProcess"}});
    }
    using CommandScreen::RunCommand;
    // The answer of HasRows, set by a test before it runs a command.
    bool rows = false;
    int afterBusy = 0;

  protected:
    void OpenDataSources() override {}
    bool InitScreen() override { return true; }
    void CloseDataSources() override {}
    void SetCaptions() override {}
    void ReleaseScreenObjects() override {}
    void SetScreenMenuHelpIDs() override {}
    bool HasRows() const override { return rows; }
    void AfterBusyHook() override { ++afterBusy; }
};

class CommandScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The modules and the right must be there before Initialize, or the screen may not open.
        // The name of the right is padded with blanks to ten characters.
        fakes.managers->available = AllModules("AccpacQZ6101");
        fakes.Session().rights = {"QZSHIPOE  "};
        screen = std::make_unique<CommandTestScreen>(fakes.Services());
        screen->SetEventSink(&clicks);
        screen->Initialize();
        screen->InitProperties();
        screen->Show();
        ASSERT_TRUE(screen->UIAppIsOpen());
        // Drops whatever opening the screen logged, so the tests see the events of their own
        // command alone.
        clicks.events.clear();
    }
    bool Enabled(const std::string& key) const { return ScreenRequests::EnabledFlag(*screen, key); }
    bool Visible(const std::string& key) const { return ScreenRequests::VisibleFlag(*screen, key); }
    size_t QueuedErrors() { return screen->Connection().Session()->Errors().Entries().size(); }

    FakePlatform fakes;
    ClickLog clicks;
    std::unique_ptr<CommandTestScreen> screen;
};

TEST_F(CommandScreenTest, ACommandRunsBusyBetweenTheClickEventsAndClearsTheQueue) {
    std::vector<bool> during;
    const bool ran = screen->RunCommand("cmdLoad_Click", [&] {
        clicks.events.push_back("body");
        // Sampled from inside the body, since the busy state is gone once RunCommand returns. The
        // last value records that the mouse pointer is still 0 during the run.
        during = {Enabled("cmdLoad"), Enabled("agRows"), Enabled("cmdProcess"),
                  Visible("cmdProcess"), screen->MousePointer() == 0};
        screen->Connection().PutError("queued by the body");
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(clicks.events,
              (std::vector<std::string>{"Before cmdLoad_Click", "body", "After cmdLoad_Click"}));
    // A hidden control keeps its enabled state while busy.
    EXPECT_EQ(during, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_TRUE(Enabled("cmdLoad"));
    EXPECT_TRUE(Visible("cmdProcess"));
    EXPECT_EQ(screen->afterBusy, 1);
    // The error put by the body is gone, so the queue is cleared after the body and not just
    // before it.
    EXPECT_EQ(QueuedErrors(), 0U);
}

TEST_F(CommandScreenTest, TheControlsThatNeedRowsFollowTheRowsAfterARun) {
    // Without rows both controls end up disabled; the second pass shows that the next run enables
    // them again once there are rows.
    for (const bool rows : {false, true}) {
        screen->rows = rows;
        screen->RunCommand("cmdLoad_Click", [] {});
        EXPECT_EQ(Enabled("agRows"), rows);
        EXPECT_EQ(Enabled("cmdProcess"), rows);
    }
}

TEST_F(CommandScreenTest, ACancelledCommandRunsNothingAndClearsTheQueue) {
    clicks.cancel = true;
    // Queued before the command, this error must go even though the command is cancelled. A
    // cancelled run returns false and raises no After event.
    screen->Connection().PutError("left over");
    bool bodyRan = false;
    EXPECT_FALSE(screen->RunCommand("cmdLoad_Click", [&] { bodyRan = true; }));
    EXPECT_FALSE(bodyRan);
    EXPECT_EQ(clicks.events, (std::vector<std::string>{"Before cmdLoad_Click"}));
    EXPECT_EQ(QueuedErrors(), 0U);
}

TEST_F(CommandScreenTest, AFailingBodyStillEndsTheBusyStateAndRaisesAfterCtlClick) {
    // RunCommand catches the exception itself. The controls come back and the After event is still
    // raised, so a host that pairs the two events stays in step.
    EXPECT_NO_THROW(screen->RunCommand(
        "cmdLoad_Click", [] { throw platform::PlatformError(1000, "test", "The body fails."); }));
    EXPECT_TRUE(Enabled("cmdLoad"));
    EXPECT_TRUE(Visible("cmdProcess"));
    EXPECT_EQ(clicks.events.back(), "After cmdLoad_Click");
}

TEST_F(CommandScreenTest, ACommandWithoutBusyStateLeavesTheControlsAlone) {
    bool loadEnabled = false;
    // The third argument switches the busy state off: cmdLoad stays enabled during the body, and
    // AfterBusyHook is not called since no busy state ends.
    screen->RunCommand(
        "cmdCriteria_Click", [&] { loadEnabled = Enabled("cmdLoad"); }, false);
    EXPECT_TRUE(loadEnabled);
    EXPECT_EQ(screen->afterBusy, 0);
}

}  // namespace
}  // namespace qz::testing
