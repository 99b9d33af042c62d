#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RangeFixture.h"
#include "platform/base/PlatformError.h"
#include "platform/ui/CheckBox.h"
#include "range/CheckBoxOptions.h"
#include "range/SelectionLoad.h"

namespace rangetest {
namespace {

// A screen part that records the steps it is asked for and fails the named one.
struct RecordingScreen {
    std::vector<std::string> steps;
    std::string failing;
    bool cancelBefore = false;
    bool rangesValid = true;

    void Record(const std::string& step) {
        steps.push_back(step);
        if (step == failing) throw platform::PlatformError(5, "test", step + " failed");
    }

    qz::SelectionLoadScreen Lent() {
        qz::SelectionLoadScreen lent;
        lent.beforeClick = [this](const std::string& handler) {
            Record("before " + handler);
            return !cancelBefore;
        };
        lent.afterClick = [this](const std::string& handler) { Record("after " + handler); };
        lent.rangesValid = [this] {
            Record("ranges");
            return rangesValid;
        };
        lent.clearErrors = [this] { Record("clear"); };
        lent.disableForProcessing = [this] { Record("disable"); };
        lent.enableAfterProcessing = [this] { Record("enable"); };
        return lent;
    }
};

struct LoadCase {
    const char* name;
    bool cancelBefore;
    bool rangesValid;
    const char* failing;
    std::vector<std::string> expected;
};

TEST(SelectionLoadTest, LoadButtonRunsItsStepsAndSurvivesEachFailure) {
    const std::vector<std::string> whole = {
        "before cmdLoad_Click", "ranges", "disable", "load", "enable", "clear",
        "after cmdLoad_Click"};
    const LoadCase cases[] = {
        {"a plain load", false, true, "", whole},
        {"the container cancels", true, true, "", {"before cmdLoad_Click", "clear"}},
        {"invalid ranges",
         false,
         false,
         "",
         {"before cmdLoad_Click", "ranges", "clear", "after cmdLoad_Click"}},
        {"the load step fails", false, true, "load", whole},
        {"the busy state fails", false, true, "disable", whole},
        {"the range check fails",
         false,
         true,
         "ranges",
         {"before cmdLoad_Click", "ranges", "clear", "after cmdLoad_Click"}},
        {"clearing the queue fails", false, true, "clear", whole},
    };
    for (const auto& c : cases) {
        RecordingScreen screen;
        screen.cancelBefore = c.cancelBefore;
        screen.rangesValid = c.rangesValid;
        screen.failing = c.failing;
        qz::SelectionLoad::LoadClick(screen.Lent(), [&] { screen.Record("load"); });
        EXPECT_EQ(screen.steps, c.expected) << c.name;
    }
}

TEST_F(RangeTest, SelectAllAndNoneTickEveryRowInsideTheBusyState) {
    auto& screen = Screen();
    screen.Open();
    ASSERT_GT(screen.Load(), 1);
    RecordingScreen busy;
    qz::SelectionLoad::SetAllIncluded(busy.Lent(), screen.rm, true);
    EXPECT_EQ(busy.steps, (std::vector<std::string>{"disable", "clear", "enable"}));
    EXPECT_EQ(screen.rm.RecordsIncluded(), screen.rm.RowsCount());
    EXPECT_EQ(static_cast<int>(screen.Selected().size()), screen.rm.RowsCount());
    qz::SelectionLoad::SetAllIncluded(busy.Lent(), screen.rm, false);
    EXPECT_EQ(screen.rm.RecordsIncluded(), 0);
    EXPECT_TRUE(screen.Selected().empty());
}

TEST_F(RangeTest, SelectAllEndsTheBusyStateWhenItCannotBegin) {
    auto& screen = Screen();
    screen.Open();
    ASSERT_GT(screen.Load(), 0);
    RecordingScreen busy;
    busy.failing = "disable";
    qz::SelectionLoad::SetAllIncluded(busy.Lent(), screen.rm, true);
    EXPECT_EQ(busy.steps, (std::vector<std::string>{"disable", "clear", "enable"}));
    EXPECT_EQ(screen.rm.RecordsIncluded(), 0) << "a failed first step skips the ticking";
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
    ASSERT_EQ(screen.log.lines.size(), 2u);
    EXPECT_EQ(screen.log.lines[0], (std::pair<int, std::string>{2, "Credit Notes [Yes]"}));
    EXPECT_EQ(screen.log.lines[1], (std::pair<int, std::string>{1, "Credit Notes [No]"}));
}

}  // namespace
}  // namespace rangetest
