/*
 * Checks when a screen may close, what a close releases and what happens when the request comes at
 * a bad moment. The fixture prepares a screen with fakes, and Open() shows it and clears the
 * events, so that later checks see only the closing ones. Plain closes take effect at once. One
 * that arrives during an opening or a run is held until that work has unwound and is then
 * delivered by the message loop, because releasing objects under running code would leave it with
 * dead ones.
 */
#include <gtest/gtest.h>

#include "frame/FrameFakes.h"
#include "frame/ScreenProperties.h"
#include "frame/TestScreen.h"

namespace qz::testing {
namespace {

using Lifecycle = std::vector<std::string>;

class ScreenClosingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fakes.managers->available = AllModules("AccpacQZ6101");
        fakes.Session().rights = {"QZSHIPOE  "};
        screen = std::make_unique<TestScreen>(fakes.Services());
        screen->SetEventSink(&events);
        screen->Initialize();
        screen->InitProperties();
    }
    // Needed before anything that relies on an open screen. The ASSERT leaves only this helper, so
    // a test goes on after a failed opening.
    void Open() {
        screen->Show();
        ASSERT_TRUE(screen->UIAppIsOpen());
        events.events.clear();
    }
    // Valid only after an opening has created a link, since front() on an empty list is undefined.
    FakeLink& CompanyLink() const { return *fakes.Session().links.front(); }

    // The screen keeps a pointer to events and works with the fakes, so both are declared before
    // it and destroyed after it.
    FakePlatform fakes;
    EventLog events;
    std::unique_ptr<TestScreen> screen;
};

TEST_F(ScreenClosingTest, QueryCloseUIAppAnswersByState) {
    EXPECT_TRUE(screen->QueryCloseUIApp()) << "never opened";
    Open();
    // The answer was recorded by the screen itself in the middle of its opening, the only time
    // this state can be seen.
    EXPECT_FALSE(screen->queryCloseWhileOpening) << "while opening";
    EXPECT_TRUE(screen->QueryCloseUIApp()) << "open";
    // A pointer other than 0 marks the screen as busy. That refuses the close but asks for no
    // cancel, unlike an active run, which does both.
    screen->SetMousePointer(11);
    EXPECT_FALSE(screen->QueryCloseUIApp()) << "busy";
    EXPECT_FALSE(screen->CancelRequested());
    screen->SetMousePointer(0);
    screen->SetRunActive(true);
    EXPECT_FALSE(screen->QueryCloseUIApp()) << "running";
    EXPECT_TRUE(screen->CancelRequested());
    screen->SetRunActive(false);
    screen->CloseUIApp();
    EXPECT_TRUE(screen->QueryCloseUIApp()) << "closed";
}

TEST_F(ScreenClosingTest, AScreenShownAgainWhileOpenCanStillBeClosed) {
    Open();
    screen->SetRunActive(false);
    // A second Show must not leave the screen marked as opening, for then QueryCloseUIApp would
    // refuse for good.
    screen->Show();
    EXPECT_TRUE(screen->UIAppIsOpen());
    EXPECT_TRUE(screen->QueryCloseUIApp());
    screen->CloseUIApp();
    EXPECT_FALSE(screen->UIAppIsOpen());
}

TEST_F(ScreenClosingTest, QueryCloseUIAppAfterAFailedOpeningAnswersTrue) {
    // Without rights the opening fails. Open() can't be used here because it asserts success.
    fakes.Session().rights = {};
    screen->Show();
    EXPECT_TRUE(screen->QueryCloseUIApp());
}

TEST_F(ScreenClosingTest, CloseUIAppReleasesEverythingAndRaisesItsEvents) {
    Open();
    screen->Child("afeOrderFrom")->SetValue(std::string("ORD0001"));
    screen->CloseUIApp();
    // BeforeUIAppClosed comes first, and each event is raised once.
    EXPECT_EQ(events.Lifecycle(), (Lifecycle{"BeforeUIAppClosed", "OnUIAppClosed"}));
    EXPECT_FALSE(screen->UIAppIsOpen());
    EXPECT_EQ(screen->UISession(), nullptr);
    EXPECT_EQ(screen->CompanyID(), "");
    EXPECT_EQ(fakes.Session().closeCount, 1);
    EXPECT_EQ(CompanyLink().closeCount, 1);
    EXPECT_EQ(screen->UIDBLinks()->Count(), 0);
    EXPECT_FALSE(screen->HasConnection());
    EXPECT_FALSE(screen->viewsOpen);
    EXPECT_EQ(screen->releaseScreenObjectsCalls, 1);
    EXPECT_TRUE(screen->Child("afeOrderFrom")->Value().IsEmpty());
    // The control stays in place after the close, with a closed notice shown instead of its
    // fields.
    EXPECT_TRUE(screen->Child("ACCPACUICLOSED_frame")->Visible());
    EXPECT_FALSE(screen->Child("afeOrderFrom")->Visible());
}

TEST_F(ScreenClosingTest, CloseUIAppWhenNotOpenRaisesNothing) {
    screen->CloseUIApp();
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(fakes.Shown().empty());
    EXPECT_FALSE(screen->UIAppIsOpen());
}

TEST_F(ScreenClosingTest, HideClosesAndReleasesTheFrameObjects) {
    Open();
    screen->Hide();
    EXPECT_EQ(events.Lifecycle(), (Lifecycle{"BeforeUIAppClosed", "OnUIAppClosed"}));
    // Hide goes further than CloseUIApp: the collections, resources, icon and font are dropped as
    // well, and a later Show has to build them again.
    EXPECT_EQ(screen->UIAppControls(), nullptr);
    EXPECT_EQ(screen->UIDBLinks(), nullptr);
    EXPECT_EQ(screen->ResUI(), nullptr);
    EXPECT_EQ(screen->UIIcon(), nullptr);
    EXPECT_EQ(screen->Properties().Font(), nullptr);
    // Closing the screen closed the fake session too, so it is set open again by hand for the
    // second Show.
    fakes.Session().opened = true;
    screen->Show();
    EXPECT_TRUE(screen->UIAppIsOpen()) << "a later Show opens again";
}

TEST_F(ScreenClosingTest, HideAfterAFailedOpeningClosesNothingFurther) {
    fakes.Session().rights = {};
    screen->Show();
    events.events.clear();
    screen->Hide();
    EXPECT_TRUE(events.events.empty());
    // The failed opening and the Hide after it close the session once between them, not twice.
    EXPECT_EQ(fakes.Session().closeCount, 1);
    EXPECT_EQ(screen->UIAppControls(), nullptr);
}

TEST_F(ScreenClosingTest, TerminateReleasesEverything) {
    Open();
    screen->Terminate();
    EXPECT_EQ(screen->UISession(), nullptr);
    EXPECT_EQ(screen->Child("ACCPACUICLOSED_frame"), nullptr);
    EXPECT_EQ(screen->UIDSControls(), nullptr);
    EXPECT_EQ(fakes.Session().closeCount, 0) << "closing the session is CloseUIApp's work";
}

TEST_F(ScreenClosingTest, CheckCancelAnswersTheFlagUntilTheNextRun) {
    Open();
    screen->SetRunActive(true);
    EXPECT_FALSE(screen->CheckCancel());
    // The click waits in the loop until the next CheckCancel lets messages through, so that call
    // already answers true. The flag then stays set until SetRunActive(true) clears it.
    fakes.loop.Post([&] { screen->Child("cmdCancel")->RaiseClick(); });
    EXPECT_TRUE(screen->CheckCancel());
    EXPECT_TRUE(screen->CheckCancel());
    screen->SetRunActive(true);
    EXPECT_FALSE(screen->CheckCancel());
}

TEST_F(ScreenClosingTest, ReleaseDBLinksWithNothingHeldOnlyReleasesTheConnection) {
    screen->Connection();
    screen->ReleaseDBLinks();
    EXPECT_FALSE(screen->HasConnection());
    EXPECT_TRUE(fakes.Shown().empty());
}

// A close request that the message loop delivers in the middle of a run.
struct CloseDuringRun {
    const char* name;
    bool hide;
    // Counted from 1: the turn of the message loop, within the run, at which the request arrives.
    int atYield;
    // Makes the run refresh a control in each step, which adds a second turn of the loop per step.
    bool refresh;
};

class CloseDuringRunTest : public ScreenClosingTest,
                           public ::testing::WithParamInterface<CloseDuringRun> {};

// The request arrives inside Run, which must finish its current step and return before anything is
// released. Only the next DoEvents carries out the close.
TEST_P(CloseDuringRunTest, CancelsTheRunAndClosesOnceItUnwound) {
    const CloseDuringRun& row = GetParam();
    Open();
    fakes.loop.PostAfterYields(row.atYield, [&] {
        if (row.hide) {
            screen->Hide();
        } else {
            screen->CloseUIApp();
        }
    });
    const int done = screen->Run(10, row.refresh);

    EXPECT_FALSE(screen->releasedUnderRun);
    // With refresh there are two yields per step, so a request at yield 3 stops the run after (3 +
    // 1) / 2 = 2 steps. Without it, yield 3 means 3 steps.
    EXPECT_EQ(done, row.refresh ? (row.atYield + 1) / 2 : row.atYield);
    EXPECT_TRUE(screen->CancelRequested());
    EXPECT_TRUE(screen->UIAppIsOpen()) << "nothing is closed under the run";
    EXPECT_TRUE(events.events.empty());

    fakes.loop.DoEvents();
    EXPECT_EQ(events.Lifecycle(), (Lifecycle{"BeforeUIAppClosed", "OnUIAppClosed"}));
    EXPECT_FALSE(screen->UIAppIsOpen());
    EXPECT_EQ(fakes.Session().closeCount, 1);
    EXPECT_EQ(CompanyLink().closeCount, 1);
    // Only a held Hide drops the frame objects, so the kind of request must survive the wait.
    EXPECT_EQ(screen->UIAppControls() == nullptr, row.hide);

    fakes.loop.DoEvents();
    EXPECT_EQ(events.Lifecycle().size(), 2U) << "the close runs once";
}

const CloseDuringRun kCloseDuringRun[] = {
    {"CloseAtFirstYield", false, 1, false},      {"CloseAtThirdYield", false, 3, false},
    {"HideAtSecondYield", true, 2, false},       {"CloseInsideRefreshControl", false, 3, true},
    {"HideInsideRefreshControl", true, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Runs, CloseDuringRunTest, ::testing::ValuesIn(kCloseDuringRun),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScreenClosingTest, ACloseArrivingWhileOpeningWaitsUntilTheOpeningEnds) {
    // Posted before Show, so the request is delivered while the opening lets messages through.
    fakes.loop.Post([&] { screen->CloseUIApp(); });
    screen->Show();
    EXPECT_EQ(events.Lifecycle(), (Lifecycle{"BeforeUIAppOpened", "OnUIAppOpened"}));
    EXPECT_EQ(fakes.Session().closeCount, 0);
    fakes.loop.RunUntilIdle();
    EXPECT_EQ(events.Lifecycle(), (Lifecycle{"BeforeUIAppOpened", "OnUIAppOpened",
                                             "BeforeUIAppClosed", "OnUIAppClosed"}));
    EXPECT_FALSE(screen->UIAppIsOpen());
}

TEST_F(ScreenClosingTest, AQueryCloseDuringARunOnlyRequestsCancel) {
    Open();
    // Starts as true, so a false afterwards proves that the posted query ran and was refused.
    bool answer = true;
    fakes.loop.PostAfterYields(2, [&] { answer = screen->QueryCloseUIApp(); });
    EXPECT_EQ(screen->Run(10), 2);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(screen->UIAppIsOpen());
    // A query leaves nothing waiting, unlike CloseUIApp during a run: the loop turns again and the
    // screen stays open.
    fakes.loop.DoEvents();
    EXPECT_TRUE(screen->UIAppIsOpen());
    EXPECT_TRUE(screen->QueryCloseUIApp());
}

}  // namespace
}  // namespace qz::testing
