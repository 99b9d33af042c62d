/*
 * Drives the range screen the way a user does, by entering values and clicking buttons, and
 * compares what the fixture recorded. A click on Load reports Before, checks the ranges, loads
 * inside the busy state and reports After; a cancel, bad ranges or a failing load cut this short
 * at different points. The busy state must end in each case and the buttons must match the rows.
 * The last two tests cover the helpers that save, load and log a check box as an option.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RangeFixture.h"
#include "RangeScreenFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/CheckBox.h"
#include "range/CheckBoxOptions.h"

namespace rangetest {
namespace {

// Load, run as a user: the order number rows 2 to `to`, then the Load button.
struct LoadCase {
    const char* name;
    // Makes the container cancel the click in its Before event.
    bool cancel;
    const char* to;  // before the From: the ranges are invalid
    bool loadFails;
    std::vector<std::string> events;
    // One entry for each load that ran, true if the busy state was on at the time. It is empty
    // when the click never got as far as loading.
    std::vector<bool> loadsBusy;
    int rows;
    const char* shown;  // part of the message box shown; nullptr: none
};

TEST_F(RangeScreenTest, LoadButtonRunsItsStepsAndSurvivesAFailingLoad) {
    const std::vector<std::string> whole = {"Before cmdLoad_Click", "After cmdLoad_Click"};
    const std::vector<std::string> cancelled = {"Before cmdLoad_Click"};
    // Orders 2 to 5 make four rows. Just the cancelled click goes without its After event; invalid
    // ranges and a failing load still report it.
    const LoadCase cases[] = {
        {"a plain load", false, "ORD000005", false, whole, {true}, 4, nullptr},
        {"the container cancels", true, "ORD000005", false, cancelled, {}, 0, nullptr},
        {"invalid ranges", false, "ORD000001", false, whole, {}, 0, "greater than"},
        {"the load fails", false, "ORD000005", true, whole, {true}, 0, "The load failed."},
    };
    for (const auto& c : cases) {
        Close();
        Open();
        // The message boxes pile up over the cases, so the count is noted here and just the later
        // ones are compared below.
        const size_t boxesBefore = BoxTexts().size();
        clicks.cancel = c.cancel;
        // Set after Open, because each case works on a newly opened screen.
        screen->loadFails = c.loadFails;
        ASSERT_TRUE(Get("cboItem(0)").Enter("Order Number")) << c.name;
        ASSERT_TRUE(Get("afeItemFrom(0)").Enter("ORD000002")) << c.name;
        ASSERT_TRUE(Get("afeItemTo(0)").Enter(c.to)) << c.name;
        // Drops anything recorded while the fields were filled in, so that what remains belongs to
        // the Load click.
        clicks.events.clear();
        Click("cmdLoad");
        EXPECT_EQ(clicks.events, c.events) << c.name;
        EXPECT_EQ(screen->loadsBusy, c.loadsBusy) << c.name;
        EXPECT_EQ(Rows(), c.rows) << c.name;
        // The busy state has to end once for each load that began, also when that load throws: the
        // failing case expects one load and one end.
        EXPECT_EQ(screen->busyEnded, static_cast<int>(c.loadsBusy.size())) << c.name;
        EXPECT_TRUE(Enabled("cmdLoad")) << c.name;
        EXPECT_EQ(Enabled("cmdSelectAll"), c.rows > 0) << c.name;
        // The failure has been shown in a box, so it must not also wait in the error queue, where
        // it could appear again.
        EXPECT_EQ(QueuedErrors(), 0U) << c.name;
        const auto boxes = BoxTexts();
        const std::vector<std::string> shown(boxes.begin() + static_cast<long>(boxesBefore),
                                             boxes.end());
        if (c.shown == nullptr) {
            EXPECT_TRUE(shown.empty()) << c.name;
        } else {
            ASSERT_EQ(shown.size(), 1U) << c.name;
            EXPECT_NE(shown[0].find(c.shown), std::string::npos) << c.name << ": " << shown[0];
        }
    }
}

TEST_F(RangeScreenTest, SelectAllAndNoneTickEveryRowInsideTheBusyState) {
    ASSERT_TRUE(Get("cboItem(0)").Enter("Order Number"));
    Click("cmdLoad");
    ASSERT_GT(Rows(), 1);
    // All comes first, so that None has ticks to remove.
    for (const bool all : {true, false}) {
        const std::string handler = all ? "cmdSelectAll_Click" : "cmdSelectNone_Click";
        const int busyBefore = screen->busyEnded;
        clicks.events.clear();
        Click(all ? "cmdSelectAll" : "cmdSelectNone");
        EXPECT_EQ(clicks.events,
                  (std::vector<std::string>{"Before " + handler, "After " + handler}));
        // One click is one busy state, however many rows it changes.
        EXPECT_EQ(screen->busyEnded, busyBefore + 1) << handler;
        EXPECT_EQ(screen->Range()->RecordsIncluded(), all ? Rows() : 0) << handler;
    }
}

TEST_F(RangeScreenTest, TheSelectByRowsRunTheScreensHooks) {
    // Each click of a combo (the engine fills the rows after it too) runs inside the guard.
    ASSERT_TRUE(Get("cboItem(1)").Enter("Order Number"));
    // A reference to the live list and not a copy, so the clear further down empties it too.
    const std::vector<std::string>& hooks = screen->selectBy;
    ASSERT_FALSE(hooks.empty());
    for (size_t i = 0; i < hooks.size(); ++i)
        EXPECT_EQ(hooks[i], i % 2 == 0 ? "guarded" : "clicking") << i;
    screen->selectBy.clear();
    // Leaving a value control reports its name and row once, with none of the combo's hooks.
    ASSERT_TRUE(Get("afeItemTo(1)").Enter("ORD000003"));
    EXPECT_EQ(screen->selectBy, (std::vector<std::string>{"validated afeItemTo 1"}));
}

TEST_F(RangeTest, CheckBoxOptionsAreTickedUnlessSavedAsZero) {
    auto& screen = Screen();
    screen.Open();
    auto& box = screen.form.Add<platform::ui::CheckBox>("chkReceipts");
    box.SetCaption("Receipts");
    struct Case {
        const char* saved;  // nullptr: nothing saved
        int startState;
        int expected;
    };
    // Only the exact text "0" unticks the box; nothing saved, "x" and even " 0" with a blank leave
    // it ticked. Each start state is the opposite of the expected one, so a load that did nothing
    // would fail.
    const Case cases[] = {{nullptr, 0, 1}, {"0", 1, 0}, {"1", 0, 1}, {"x", 0, 1}, {" 0", 0, 1}};
    for (const auto& c : cases) {
        if (c.saved == nullptr)
            screen.connection.ClearProperty("INCLRC");
        else
            screen.connection.SetProperty("INCLRC", c.saved);
        box.SetState(c.startState);
        qz::LoadCheckBoxOption(screen.connection, box, "INCLRC");
        EXPECT_EQ(box.State(), c.expected) << (c.saved ? c.saved : "(nothing)");
    }
    for (int state : {0, 1}) {
        box.SetState(state);
        qz::SaveCheckBoxOption(screen.connection, box, "INCLRC");
        EXPECT_EQ(screen.connection.GetProperty("INCLRC", "missing"), state ? "1" : "0");
        // Flipped between saving and loading, so the load has to restore the state: 1 is saved as
        // "1", the box is set to 0 and must come back as 1.
        box.SetState(1 - state);
        qz::LoadCheckBoxOption(screen.connection, box, "INCLRC");
        EXPECT_EQ(box.State(), state) << "what was saved comes back";
    }
}

TEST_F(RangeTest, CheckBoxOptionIsLoggedWithItsCaptionAndState) {
    auto& screen = Screen();
    screen.Open();
    auto& box = screen.form.Add<platform::ui::CheckBox>("chkCreditNotes");
    box.SetCaption("Credit Notes");
    box.SetState(1);
    qz::LogCheckBoxOption(screen.rm, 2, box);
    box.SetState(0);
    qz::LogCheckBoxOption(screen.rm, 1, box);
    // Opening the screen logs nothing, so the two lines are those of the calls above, each with
    // its own level.
    ASSERT_EQ(screen.log.lines.size(), 2u);
    EXPECT_EQ(screen.log.lines[0], (std::pair<int, std::string>{2, "Credit Notes [Yes]"}));
    EXPECT_EQ(screen.log.lines[1], (std::pair<int, std::string>{1, "Credit Notes [No]"}));
}

}  // namespace
}  // namespace rangetest
